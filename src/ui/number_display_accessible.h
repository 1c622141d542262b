#pragma once

#include <QString>

class NumberDisplay;

// How the display reads to a screen reader: its text, or for a text of more
// than kReadCharacters characters its first kReadCharacters and the count of
// its digits ("1234…（共1000000位）"), never the whole of a long number.
inline constexpr int kReadCharacters = 200;
QString ReadableText(const NumberDisplay& display);

// Lets Qt's accessibility ask the display for its text, caret and selection;
// called by every display, acts once.
void InstallNumberDisplayAccessibility();

// Tell a screen reader that the display's text, or its caret or selection,
// has changed; nothing is done while no assistive technology listens.
void AnnounceTextChange(NumberDisplay& display);
void AnnounceCaretMove(NumberDisplay& display);
