#include "platform/io/links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>


#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TempDir;

class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Links::Clear();
    Links::SetLaunch(false);
  }
  void TearDown() override {
    Links::Clear();
    Links::SetLaunch(false);
  }
};

struct LinkCase {
  std::string_view url;
  bool allowed;
};

TEST_F(LinksTest, OnlyWebMailAndMarketLinksAreAllowed) {
  using namespace std::string_view_literals;
  // Schemes match in either case and need something after the colon; a blank, newline or zero byte
  // refuses the whole link. The sv suffix keeps the zero byte inside the view. A leading dash is
  // refused too, as a launched program could take it for an option.
  const LinkCase cases[] = {
      {"https://wildkin.example/news", true},
      {"http://wildkin.example", true},
      {"HTTPS://wildkin.example", true},
      {"mailto:help@wildkin.example", true},
      {"MAILTO:help@wildkin.example", true},
      {"mailto:", false},
      {"https://[wildkin.example/", false},
      {"market://details?id=com.wildkin.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://wildkin.example", false},
      {"httpx://wildkin.example", false},
      {"-https://wildkin.example", false},
      {"--help", false},
      {"https:", false},
      {"", false},
      {"wildkin.example/https://x", false},
      {"https://wildkin.example/a b", false},
      {"https://wildkin.example/\n", false},
      {"https://wildkin.example/\0x"sv, false},
  };
  for (const LinkCase& c : cases) EXPECT_EQ(Links::IsAllowed(c.url), c.allowed) << "url: " << c.url;
  EXPECT_FALSE(Links::IsAllowed("https://" + std::string(9000, 'a'))) << "overlong";
}

TEST_F(LinksTest, EveryRequestIsRecordedAndNothingLaunchesByDefault) {
  // With launching off no process may start: an empty PATH would make a
  // launch attempt fail and log.
  ScopedEnv path("PATH", "");
  ScopedLogCapture log;
  EXPECT_FALSE(Links::Launching());
  EXPECT_TRUE(Links::Open("https://wildkin.example/rate"));
  EXPECT_FALSE(Links::Open("file:///etc/passwd"));
  EXPECT_EQ(Links::Opened(), (std::vector<std::string>{"https://wildkin.example/rate", "file:///etc/passwd"}));
  // One line in all: a failed launch of the allowed link would have added a second.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("refused to open 'file:///etc/passwd'"), 1u);
  Links::Clear();
  EXPECT_TRUE(Links::Opened().empty());
}

TEST_F(LinksTest, RefusalLogDoesNotCarryControlCharacters) {
  ScopedLogCapture log;
  EXPECT_FALSE(Links::Open("javascript:x\nerror: forged line"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
}

TEST_F(LinksTest, MissingHandlerIsLoggedWhenLaunching) {
  // A PATH naming only an empty folder means xdg-open cannot be found.
  TempDir empty;
  ScopedEnv path("PATH", empty.path().string());
  Links::SetLaunch(true);
  ScopedLogCapture log;
  EXPECT_FALSE(Links::Open("https://wildkin.example"));
  EXPECT_EQ(log.Count("xdg-open"), 1u);
}

// A stand-in xdg-open reports its arguments through a pipe; the link must
// arrive as one argument, untouched by any shell. Reading the pipe waits for
// the child itself, so no timing is involved.
TEST_F(LinksTest, LaunchPassesTheLinkAsOneArgument) {
  TempDir bin;
  const fs::path report = bin / "report";
  ASSERT_EQ(mkfifo(report.c_str(), 0600), 0);
  const fs::path script = bin / "xdg-open";
  // The script writes its argument count, a bar and its first argument, so a link split in two
  // would show a count above 1.
  test::Spill(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + report.string() + "\"\n");
  fs::permissions(script, fs::perms::owner_all);
  ScopedEnv path("PATH", bin.path().string() + ":/usr/bin:/bin");
  Links::SetLaunch(true);

  const std::string url = "https://wildkin.example/?q=$(id);x=`id`&y='z'&w=\\\"";
  ASSERT_TRUE(Links::Open(url));
  EXPECT_EQ(test::Slurp(report), "1|" + url);
}

}  // namespace
}  // namespace wildkin
