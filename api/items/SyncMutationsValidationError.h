#pragma once

#include <exception>

namespace SyncMutations {

// A change that breaks a local limit on steps; thrown before anything is encoded.
class ValidationError : public std::exception {
public:
    enum class Case { stepTitleTooLong, tooManySteps };

    explicit ValidationError(Case which) : case_(which) {}

    static ValidationError stepTitleTooLong() { return ValidationError(Case::stepTitleTooLong); }
    static ValidationError tooManySteps() { return ValidationError(Case::tooManySteps); }

    Case which() const { return case_; }
    bool operator==(const ValidationError& other) const { return case_ == other.case_; }
    const char* what() const noexcept override;

private:
    Case case_;
};

}  // namespace SyncMutations
