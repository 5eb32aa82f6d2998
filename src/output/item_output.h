#pragma once
// 複写 and 切り出し: the selected items, or the current one, written to a file between the
// environment file's header and footer, then the copy section's command started on it. The
// name "PRT" prints them instead.

#include "output/output_services.h"
#include "views/output_commands.h"

namespace kelm {

// 0 when nothing was written, 1 after the selection, 2 after the current item alone.
int copyOrCutItems(LogDocument& doc, bool cut, const ItemOutputServices& services,
                   OutputChoices& choices);

// What a log window calls; lives as long as the program.
class ItemOutput final : public OutputCommands {
public:
    explicit ItemOutput(const ItemOutputServices& services)
        : m_services(services),
          m_choices{services.settings.KiriDir, services.settings.TitleDir, true, true} {}

    int copyItems(LogDocument& doc, bool cut) override {
        return copyOrCutItems(doc, cut, m_services, m_choices);
    }
    const ItemOutputServices& services() const { return m_services; }
    OutputChoices& choices() { return m_choices; }

private:
    ItemOutputServices m_services;
    OutputChoices m_choices;
};

}  // namespace kelm
