#pragma once
// The font chooser "Font2Dlg" (フォントの指定): face, style and size lists over the faces
// that keep one cell per byte. The system's chooser would not do: its fixed-pitch filter
// leaves out the Japanese faces whose full-width characters take two cells.

#include <QDialog>

#include "gui/help_request.h"
#include "shell/font_settings.h"

class QListWidget;

namespace kelm {

// Every half-width character of the face is as wide as every other.
bool keepsOneCellPerByte(const QString& family);

class FontChooserDialog : public QDialog {
    Q_OBJECT
public:
    FontChooserDialog(const QString& title, const FontChoice& working, HelpRequest help,
                      QWidget* parent = nullptr);

    FontChoice choice() const;

private:
    void listSizes();

    QListWidget* m_faces;
    QListWidget* m_styles;
    QListWidget* m_sizes;
    int m_points;
};

}  // namespace kelm
