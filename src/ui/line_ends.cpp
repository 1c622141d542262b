/*
 * ToCrLf first turns CR LF into LF, so existing pairs do not become CR CR LF.
 */
#include "line_ends.h"

QString FromCrLf(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string ToCrLf(const QString& text) {
  QString crlf = text;
  crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
  return crlf.toStdString();
}
