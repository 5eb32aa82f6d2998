#pragma once
// Destination dialogs that answer from a queue, and a printer that keeps what it was given.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "output/output_dialogs.h"
#include "output/text_printer.h"
#include "platform/posix_file_system.h"

namespace kelm::test {

class ScriptedOutputDialogs final : public OutputDialogs {
public:
    void answer(DestinationAnswer answer) { m_answers.push_back(std::move(answer)); }
    // OK with name and the options as they opened.
    void choose(std::string name) { m_choices.push_back(std::move(name)); }

    DestinationAnswer chooseDestination(const DestinationRequest& request) override {
        requests.push_back(request);
        if (!m_choices.empty()) {
            DestinationAnswer chosen{true, m_choices.front(), request.headerAndFooter,
                                     request.runCommand, request.append};
            m_choices.pop_front();
            return chosen;
        }
        EXPECT_FALSE(m_answers.empty()) << "a destination dialog nobody answers";
        if (m_answers.empty()) return {};
        DestinationAnswer next = m_answers.front();
        m_answers.pop_front();
        return next;
    }

    std::vector<DestinationRequest> requests;

private:
    std::deque<DestinationAnswer> m_answers;
    std::deque<std::string> m_choices;
};

struct PrintedFile {
    std::string path;
    std::string title;
    std::string bytes;       // the file as it was when handed over
    std::uint32_t mode = 0;  // its permission bits then
};

class RecordingTextPrinter final : public TextPrinter {
public:
    bool printTextFile(std::string_view path, std::string_view title) override {
        PosixFileSystem files;
        std::optional<FileStatus> status = files.status(path);
        printed.push_back({std::string(path), std::string(title), files.readAll(path).value_or(""),
                           status ? status->permissions & 0777u : 0u});
        return succeeds;
    }

    bool succeeds = true;
    std::vector<PrintedFile> printed;
};

}  // namespace kelm::test
