#pragma once

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Passes when GStreamer runs and has every element named; fails naming the
// missing ones, so that a machine without them fails the test instead of
// skipping it as passed.
inline ::testing::AssertionResult hasGStreamerElements(std::initializer_list<const char*> names)
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return ::testing::AssertionFailure() << "GStreamer does not start here";
    std::string missing;
    for (const char* name : names) {
        if (GstElementFactory* factory = gst_element_factory_find(name))
            gst_object_unref(factory);
        else
            missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    if (missing.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "GStreamer elements not installed: " << missing;
}

// The first element made by `factory` inside `bin`, at any depth; none
// when there is none. Not a new reference.
inline GstElement* findByFactory(GstElement* bin, const char* factory)
{
    GstElement* found = nullptr;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    while (!found && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* made = gst_element_get_factory(element);
        if (made && g_strcmp0(GST_OBJECT_NAME(made), factory) == 0)
            found = element;
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return found;
}
