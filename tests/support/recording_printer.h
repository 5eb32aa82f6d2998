#pragma once
// A Printer for tests: a page of a size given in advance, a font of fixed cells, and a record
// of every request as one line of text.

#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace kelm::test {

class RecordingPrinter final : public Printer {
public:
    std::vector<std::string> families{"Courier", "System"};
    PrintDevice device{300, 300, 2400, 3300};
    PrintFontMetrics metrics{25, 50};
    bool available = true;
    int cancelAfterPages = -1;  // cancelled() answers true from this page on
    PrintTarget where{"lp0", ""};

    std::vector<std::string> requests;
    PrintFont font;
    int pages = 0;

    std::vector<std::string> fontFamilies() override { return families; }
    std::optional<PrintDevice> begin(std::string_view name) override {
        requests.push_back("begin " + std::string(name));
        if (!available) return std::nullopt;
        pages = 1;
        return device;
    }
    PrintFontMetrics setFont(const PrintFont& chosen) override {
        font = chosen;
        return metrics;
    }
    void drawText(int x, int y, std::string_view text) override {
        requests.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::string(text));
    }
    void newPage() override {
        ++pages;
        requests.push_back("page");
    }
    bool cancelled() override { return cancelAfterPages >= 0 && pages >= cancelAfterPages; }
    void end() override { requests.push_back("end"); }
    void abort() override { requests.push_back("abort"); }
    PrintTarget target() const override { return where; }
};

}  // namespace kelm::test
