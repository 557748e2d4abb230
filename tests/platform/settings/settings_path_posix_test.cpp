// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/settings/settings.h"

using platform::settingsSearchPath;

namespace {

void setOrClear(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(SettingsPath, ExplicitFileThenXdgThenHomeThenEtc) {
    struct Case {
        const char* config;
        const char* xdg;
        const char* home;
        std::vector<std::string> expected;
    } cases[] = {
        {"/tmp/x.ini", "/xdg", "/home/u", {"/tmp/x.ini"}},
        {"", "/xdg", "/home/u", {"/xdg/harlune/harlune.conf", "/etc/harlune/harlune.conf"}},
        {nullptr, nullptr, "/home/u", {"/home/u/.config/harlune/harlune.conf", "/etc/harlune/harlune.conf"}},
        // A relative XDG_CONFIG_HOME is to be ignored.
        {nullptr, "rel", "/home/u", {"/home/u/.config/harlune/harlune.conf", "/etc/harlune/harlune.conf"}},
        {nullptr, nullptr, nullptr, {"/etc/harlune/harlune.conf"}},
    };
    for (const Case& c : cases) {
        setOrClear("HARLUNE_CONFIG", c.config);
        setOrClear("XDG_CONFIG_HOME", c.xdg);
        setOrClear("HOME", c.home);
        EXPECT_EQ(settingsSearchPath(), c.expected) << (c.config ? c.config : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

// A FIFO as the settings file would wait for a writer forever: it is refused at once.
TEST(SettingsPath, AFifoIsRefusedWithoutWaiting) {
    const std::string fifo = "/tmp/harlune-settings-fifo-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    platform::HarluneSettings s = platform::readSettings({fifo});
    unlink(fifo.c_str());
    EXPECT_EQ(s.problem, "cannot read " + fifo + ": not a regular file");
    EXPECT_EQ(s.file, "");
}

}  // namespace
