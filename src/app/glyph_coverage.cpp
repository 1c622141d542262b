#include "glyph_coverage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGlyphRun>
#include <QGroupBox>
#include <QFontDatabase>
#include <QLabel>
#include <QTextLayout>

namespace {

// Glyph 0 is a font's missing-glyph box; the font's fallbacks have been
// tried when the layout still holds it. With no font installed at all Qt
// draws every character as a box of its own.
bool DrawsEveryCharacter(QString text, const QFont& font) {
  text.remove(QChar('\r')).replace(QChar('\n'), QChar(' ')).replace(QChar('\t'), QChar(' '));
  if (text.trimmed().isEmpty()) return true;
  if (QFontDatabase::families().isEmpty()) return false;
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns())
    for (quint32 glyph : run.glyphIndexes())
      if (glyph == 0) return false;
  return true;
}

}  // namespace

QStringList TextsWithMissingGlyphs(const QWidget& window) {
  QStringList missing;
  const auto check = [&](const QString& text, const QFont& font) {
    if (!DrawsEveryCharacter(text, font)) missing << text;
  };
  check(window.windowTitle(), window.font());
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->textFormat() != Qt::RichText) check(label->text(), label->font());
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) check(button->text(), button->font());
  for (const QGroupBox* box : window.findChildren<QGroupBox*>()) check(box->title(), box->font());
  for (const QComboBox* box : window.findChildren<QComboBox*>())
    for (int i = 0; i < box->count(); ++i) check(box->itemText(i), box->font());
  return missing;
}
