#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#if defined(_WIN32)
#include <QProcess>
#include <QStringList>
#else
#include <sys/wait.h>
#endif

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
#if defined(_WIN32)
        // No POSIX shell under wine: the words are split as sh splits these (blanks, single or
        // double quotes, "< file"), and the tool started with them; the locale is Windows' own.
        (void)locale;
        QStringList words;
        QString input;
        bool fromFile = false;
        for (std::size_t at = 0; at < arguments.size();) {
            const char ch = arguments[at];
            if (ch == ' ') {
                ++at;
                continue;
            }
            std::string word;
            while (at < arguments.size() && arguments[at] != ' ') {
                const char quote = arguments[at];
                if (quote == '\'' || quote == '"') {
                    const std::size_t end = arguments.find(quote, at + 1);
                    word += arguments.substr(at + 1, end - at - 1);
                    at = end + 1;
                } else {
                    word += arguments[at++];
                }
            }
            if (word == "<") {
                fromFile = true;
            } else if (fromFile) {
                input = QString::fromStdString(file(word));
                fromFile = false;
            } else {
                words << QString::fromStdString(word);
            }
        }
        QProcess tool;
        tool.setWorkingDirectory(QString::fromStdString(folder_.path().string()));
        tool.setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
        tool.setStandardOutputFile(QString::fromStdString(file("stdout.txt")));
        tool.setStandardErrorFile(QString::fromStdString(file("stderr.txt")));
        tool.start(QStringLiteral(LINDERIA_CLI), words);
        tool.waitForFinished(-1);
        const bool exited =
            tool.exitStatus() == QProcess::NormalExit && tool.error() != QProcess::FailedToStart;
        return {exited ? tool.exitCode() : -1, read("stdout.txt"), read("stderr.txt")};
#else
        const std::string command = "cd '" + folder_.path().string() + "' && LC_ALL=" + locale +
                                    " LANG=" + locale + " '" LINDERIA_CLI "' " + arguments +
                                    " > stdout.txt 2> stderr.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("stdout.txt"),
                read("stderr.txt")};
#endif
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
