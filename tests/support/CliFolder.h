#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/TempFolder.h"

// linderia-cli run as a user runs it. The test target gives the tool's path as LINDERIA_CLI.
#ifndef LINDERIA_CLI
#error "LINDERIA_CLI must name the linderia-cli to run"
#endif

namespace linderia::test {

// What one run of the tool gave.
struct CliRun {
    int exitCode = -1;  // -1 when the tool did not exit by itself
    std::string out;
    std::string err;
};

// A test with a scratch folder of its own, where the tool runs and finds the files the test
// wrote. The folder is named after the test, so that one left behind tells which test left it.
class CliFolder : public testing::Test {
protected:
    // The full name of `name` in the folder.
    std::string file(const std::string& name) const { return folder_.file(name); }

    void write(const std::string& name, std::string_view bytes) const
    {
        folder_.write(name, bytes);
    }

    std::string read(const std::string& name) const { return readBytes(file(name)); }

    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

    // Runs the tool in the folder under `locale`. Its output is caught in files there whose
    // names no test gives to the tool.
    CliRun run(const std::string& arguments, const std::string& locale = "C") const
    {
        const std::string command = "cd '" + folder_.path().string() + "' && LC_ALL=" + locale +
                                    " LANG=" + locale + " '" LINDERIA_CLI "' " + arguments +
                                    " > stdout.txt 2> stderr.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("stdout.txt"),
                read("stderr.txt")};
    }

private:
    // "linderia-cli-Suite-Test-" for the running test; a parameterised test's '/' cannot be in
    // a file name.
    static std::string testPrefix()
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name() + "-";
        std::replace(name.begin(), name.end(), '/', '_');
        return "linderia-cli-" + name;
    }

    const TempFolder folder_{testPrefix()};
};

}  // namespace linderia::test
