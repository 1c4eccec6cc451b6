#include "platform/urls/UrlSchemeHandoff.h"

#include "testing/TempDir.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace url_scheme_handoff_test {

TEST(UrlSchemeHandoff, HandsLinksOfItsSchemesToTheRunningProgram)
{
    TempDir dir;
    const QString socket = dir.filePath("links");
    EXPECT_FALSE(UrlSchemeHandoff::send(QUrl("zazor://today"), socket, std::chrono::milliseconds(200)));

    UrlSchemeHandoff running({"zazor", "zazor-direct"}, socket);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &UrlSchemeHandoff::received);

    EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("https://elsewhere.test/x"), socket));
    EXPECT_TRUE(UrlSchemeHandoff::send(QUrl("zazor://oauth?code=a%2Bb"), socket));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_FALSE(received.wait(200));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toUrl(), QUrl("zazor://oauth?code=a%2Bb"));
}

}  // namespace url_scheme_handoff_test
