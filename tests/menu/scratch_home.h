#pragma once

// A fresh drive with an empty home directory, current as at start-up, and
// its files read and written by their home-relative DOS names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/platform.h"
#include "support/scripted_host.h"
#include "support/test_support.h"

class ScratchHome : public ::testing::Test {
protected:
    void SetUp() override {
        drive = MakeScratchDir("drive");
        std::filesystem::create_directories(drive + "/orvane");
        StartOnHost(host, drive);
        ChangeDirectory("C:\\orvane");
    }
    std::string HostPath(const std::string& homeRelative) const {
        std::string path = drive + "/orvane/" + homeRelative;
        for (char& c : path) c = c == '\\' ? '/' : c;
        return path;
    }
    void Put(const std::string& name, const std::string& bytes) {
        WriteFileBytes(HostPath(name), bytes);
    }
    std::string Get(const std::string& name) const { return ReadFileBytes(HostPath(name)); }

    ScriptedHost host;
    std::string drive;
};
