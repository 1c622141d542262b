#pragma once

class QPlainTextEdit;

// Makes Ctrl+V in a matrix box paste a block copied from a spreadsheet in the
// box's own form: the cells of a row separated by commas instead of tabs, one
// row per line, without the line end the spreadsheet adds after the last row.
void PasteBlocksAsCommaRows(QPlainTextEdit* box);
