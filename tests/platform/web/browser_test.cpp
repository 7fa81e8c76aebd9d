#include "platform/web/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "kit/files.h"

namespace ka {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::readFile;

/// Stands in for the desktop's opener: a script that writes down the arguments it was given
/// (one a line, after their count) and prints to standard output, which must not reach ours.
class BrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.path;
    opener_ = dir_ / "opener";
    asked_ = dir_ / "asked";
    std::ofstream(opener_) << "#!/bin/sh\n"
                           << "printf '%s\\n' \"$#\" \"$@\" > '" << asked_.string() << ".part'\n"
                           << "mv '" << asked_.string() << ".part' '" << asked_.string() << "'\n"
                           << "echo opener-chatter\n";
    ::chmod(opener_.c_str(), 0755);
  }
  /// Reaps until the opener has finished; gives up (and fails) only after a generous while.
  void waitForOpener(XdgOpenBrowser& browser) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (browser.running() > 0 && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      browser.reap();
    }
    ASSERT_EQ(browser.running(), 0u);
  }

  test::TempDir tmp_;
  fs::path dir_, opener_, asked_;
};

TEST_F(BrowserTest, RefusedAddressesStartNothing) {
  const std::string refused[] = {
      "",
      "www.example.com",
      "ftp://example.com/file",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "https:/example.com",
      "http://",
      "https:///path",
      "-https://example.com",
      "--help",
      "https://exa mple.com",
      "https://example.com/\n--new-window",
      "https://example.com/\t",
      "https://example.com/\x7f",
      "https://example.com/\0evil"s,
      "https://ex\xc3\xa4mple.com",
  };
  XdgOpenBrowser browser(opener_.string());
  for (const std::string& url : refused) {
    SCOPED_TRACE(testing::PrintToString(url));
    EXPECT_FALSE(XdgOpenBrowser::refusal(url).empty());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(browser.open(url));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("knockabout: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(browser.running(), 0u);
  }
  EXPECT_FALSE(fs::exists(asked_));
}

TEST(XdgOpenBrowser, AcceptsWebAddressesOfEveryShape) {
  for (const char* url : {"https://example.com", "http://localhost:8080/a/b?c=d#e", "HTTPS://EXAMPLE.COM/",
                          "https://example.com/search?q=%20x&y=1;z"}) {
    EXPECT_EQ(XdgOpenBrowser::refusal(url), "") << url;
  }
}

TEST_F(BrowserTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  // Every character here would mean something to a shell.
  const std::string url = "https://example.com/?a=1&b=$(touch${IFS}x);c=`id`|d>e'f\"g*";
  XdgOpenBrowser browser(opener_.string());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool started = browser.open(url);
  if (started) waitForOpener(browser);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();

  ASSERT_TRUE(started) << err;
  EXPECT_EQ(readFile(asked_), "1\n" + url + "\n");
  EXPECT_EQ(out, "");  // our standard output is the game's log
  EXPECT_NE(err.find("opener-chatter"), std::string::npos) << err;
}

TEST_F(BrowserTest, MissingOpenerIsReportedOnce) {
  XdgOpenBrowser browser((dir_ / "no-such-opener").string());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(browser.open("https://example.com"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(browser.running(), 0u);
}

TEST(RecordingBrowser, ListsEveryAddressAsked) {
  RecordingBrowser browser;
  EXPECT_TRUE(browser.open("https://example.com/rate"));
  EXPECT_TRUE(browser.open("not even an address"));
  EXPECT_EQ(browser.opened(), (std::vector<std::string>{"https://example.com/rate", "not even an address"}));
}

}  // namespace
}  // namespace ka
