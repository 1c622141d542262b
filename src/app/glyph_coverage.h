#pragma once

#include <QStringList>

class QWidget;

// The texts a window shows (its title, labels, button captions, group box
// titles and the items of its combo boxes) that its fonts cannot draw whole:
// some character of each would be drawn as the missing-glyph box by every
// installed font. Empty when every text is readable.
QStringList TextsWithMissingGlyphs(const QWidget& window);
