#pragma once
// What stands in for the destination dialog and the printer when kelmtool copies, cuts or
// writes titles: the answer was given on the command line, and "printed" text goes to
// standard output.

#include <string>

#include "output/output_dialogs.h"
#include "output/text_printer.h"

namespace kelm {

// OK with the file of --to and the boxes as they open (appending as AddMode says), but
// overwriting with --overwrite and without headers for --no-header. The copy section's
// command is never started: a tool without a screen has no one to show an editor or viewer to.
class CommandLineDestination final : public OutputDialogs {
public:
    void set(std::string name, bool overwrite, bool headers) {
        m_name = std::move(name);
        m_overwrite = overwrite;
        m_headers = headers;
    }
    DestinationAnswer chooseDestination(const DestinationRequest& request) override {
        return {true, m_name, request.headerAndFooter && m_headers, false,
                request.append && !m_overwrite};
    }

private:
    std::string m_name;
    bool m_overwrite = false;
    bool m_headers = true;
};

// The text of "PRT" as UTF-8 on standard output.
class ConsolePrinter final : public TextPrinter {
public:
    bool printTextFile(std::string_view path, std::string_view title) override;
};

}  // namespace kelm
