#pragma once

#include <QtCore/QSharedData>
#include <QtCore/QSharedDataPointer>

#include <optional>
#include <type_traits>
#include <utility>

// An optional value kept behind one shared, copy-on-write pointer: a copy of
// it copies the pointer, and the value is copied only when a holder changes
// it while another still shares it. It takes the place of std::optional for
// the large fields a record seldom sets, so that an unset one costs a
// pointer, and a copy of a long list of records copies no more of each than
// it sets. It reads and compares as std::optional does, and converts to and
// from it.
template <class T> class SharedOptional {
public:
    using value_type = T;

    SharedOptional() = default;
    SharedOptional(std::nullopt_t) {}
    SharedOptional(const T& value) : d_(new Holder(value)) {}
    SharedOptional(T&& value) : d_(new Holder(std::move(value))) {}
    SharedOptional(const std::optional<T>& value)
    {
        if (value)
            d_ = new Holder(*value);
    }
    SharedOptional(std::optional<T>&& value)
    {
        if (value)
            d_ = new Holder(std::move(*value));
    }

    SharedOptional& operator=(std::nullopt_t)
    {
        d_.reset();
        return *this;
    }
    SharedOptional& operator=(const T& value) { return *this = SharedOptional(value); }
    SharedOptional& operator=(T&& value) { return *this = SharedOptional(std::move(value)); }
    SharedOptional& operator=(const std::optional<T>& value) { return *this = SharedOptional(value); }
    SharedOptional& operator=(std::optional<T>&& value) { return *this = SharedOptional(std::move(value)); }

    operator std::optional<T>() const { return d_ ? std::optional<T>(d_->value) : std::nullopt; }

    bool has_value() const { return d_.constData() != nullptr; }
    explicit operator bool() const { return has_value(); }

    const T& operator*() const { return d_->value; }
    // Takes a copy of its own first when another holder shares the value.
    T& operator*() { return d_->value; }
    const T* operator->() const { return &d_->value; }
    T* operator->() { return &d_->value; }
    const T& value() const
    {
        if (!d_)
            throw std::bad_optional_access();
        return d_->value;
    }
    T& value()
    {
        if (!d_)
            throw std::bad_optional_access();
        return d_->value;
    }
    template <class U> T value_or(U&& fallback) const
    {
        return d_ ? d_->value : static_cast<T>(std::forward<U>(fallback));
    }

    void reset() { d_.reset(); }
    template <class... Args> T& emplace(Args&&... args)
    {
        d_ = new Holder(T(std::forward<Args>(args)...));
        return d_->value;
    }

    friend bool operator==(const SharedOptional& a, const SharedOptional& b)
    {
        if (a.d_.constData() == b.d_.constData())
            return true;
        return a.has_value() && b.has_value() && *a == *b;
    }
    friend bool operator==(const SharedOptional& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const SharedOptional& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
    friend bool operator==(const SharedOptional& a, const T& b) { return a.has_value() && *a == b; }

private:
    struct Holder : QSharedData {
        explicit Holder(const T& v) : value(v) {}
        explicit Holder(T&& v) : value(std::move(v)) {}
        T value;
    };
    QSharedDataPointer<Holder> d_;
};
