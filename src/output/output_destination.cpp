/*
 * Turns the answer to the destination dialog into a path that output can be written to. The
 * request is built from the settings and the remembered choices, and OK carries the options back
 * into them. The name then becomes either an absolute path or, for the printer, a temporary file
 * that printAndRemove takes once it is written.
 */
#include "document/log_document.h"
#include "output/messages.h"
#include "output/output_services.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm {

namespace {

constexpr std::size_t kPathBytes = 160;

DestinationRequest requestFor(const ItemOutputServices& services, const OutputChoices& choices,
                              OutputOperation operation) {
    const Settings& settings = services.settings;
    const bool titles = operation == OutputOperation::Titles;
    // The values follow the member order of DestinationRequest. The last three are all bool, so
    // swapping them would still compile.
    return {operation,
            settings.FileDlgMode,
            titles ? choices.titleProposal : choices.proposal,
            titles ? settings.TitleSafix : settings.KiriSafix,
            choices.headerAndFooter,
            choices.runCommand,
            settings.AddMode == 0};
}

}  // namespace

std::optional<Destination> chooseDestination(LogDocument& doc, const ItemOutputServices& services,
                                             OutputChoices& choices, OutputOperation operation) {
    const DestinationAnswer answer =
        services.dialogs.chooseDestination(requestFor(services, choices, operation));
    if (!answer.ok) return std::nullopt;
    // AddMode is inverted: 0 means append, as requestFor reads it. It is stored before the name is
    // looked at, so OK with an empty name still changes it.
    services.settings.AddMode = answer.append ? 0 : 1;
    // Title output shows only the append box, so its answers for the other two must not replace
    // the choices kept for copy and cut.
    if (operation != OutputOperation::Titles) {
        choices.headerAndFooter = answer.headerAndFooter;
        choices.runCommand = answer.runCommand;
    }
    if (answer.name.empty()) return std::nullopt;
    UserInterface& ui = doc.platform.ui;
    if (answer.name == kPrinterName) {
        std::optional<std::string> file = services.temporaryFiles.createFile();
        if (!file) ui.error(formatMessage(sjis(kMsgOutputOpenFailed), answer.name));
        if (!file) return std::nullopt;
        return Destination{*file, true};
    }
    std::optional<std::string> path = doc.platform.paths.makeAbsolute(answer.name, kPathBytes);
    if (!path) {
        ui.error(formatMessage(sjis(kMsgOutputOpenFailed), answer.name));
        return std::nullopt;
    }
    return Destination{*path, false};
}

void printAndRemove(LogDocument& doc, const ItemOutputServices& services, const std::string& path) {
    // The printer must be done with the file when this call returns, as it is removed straight
    // after.
    services.printer.printTextFile(path, doc.filePath);
    doc.platform.files.remove(path);
}

}  // namespace kelm
