#pragma once

#include <QString>

namespace assets {

// The short user manual in English, as the HTML the PDF is set from.
QString UserManualHtml();

// Writes the manual as an A4 PDF; false when the file cannot be written.
bool WriteUserManual(const QString& pdfPath);

} // namespace assets
