#pragma once

#include <string>
#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// What the two report classes share around their tables: the page head and
// the style sheet that the pages link by its relative name.

inline constexpr std::string_view kHojaEstilo = "Style_CtrlDIFF.css";

// The page head as one text without line breaks: "<HTML><HEAD>", the two
// META elements of the suite's pages, a comment with today's date
// (dd-mm-yyyy), the title, the link to the style sheet, "</HEAD>" and,
// unless `conMarcos`, "<BODY>". The title and the product name (of
// `sistema`, with its clock) are written as HTML text.
std::string CabeceraHtml(const Plataforma& sistema, std::string_view titulo, bool conMarcos);

// Which of the suite's two style sheets: the voucher report's has the grey
// class ".TableRow2" for its cancelled rows, the differences report's lacks
// it. Whichever report wrote the sheet last decides its content.
enum class HojaEstilo { kConFilaAnulada, kSinFilaAnulada };

// Writes the style sheet into the folder `carpeta` (which must exist),
// replacing any sheet there. Raises the file system's run-time errors; a
// sheet may then be left half-written.
void EscribirHojaEstilo(const Plataforma& sistema, std::string_view carpeta, HojaEstilo hoja);

}  // namespace tolvane
