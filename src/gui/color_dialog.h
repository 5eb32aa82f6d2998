#pragma once
// The colour dialog "ColorSet" (色の設定): the colour items, a sample line for the chosen one
// and the system's colour chooser, on a copy of the settings.

#include <QDialog>

#include "document/settings.h"
#include "gui/help_request.h"

class QListWidget;

namespace kelm {

class ColorSample;

class ColorSettingsDialog : public QDialog {
    Q_OBJECT
public:
    ColorSettingsDialog(const Settings& settings, HelpRequest help, QWidget* parent = nullptr);

    const Settings& copy() const { return m_copy; }

private:
    // The chooser for the selected item, with the custom colours as its own.
    void chooseColor();

    Settings m_copy;
    QListWidget* m_items;
    ColorSample* m_sample;
};

}  // namespace kelm
