/*
 * Turns what SQLite reports, and statements that could not be translated, into the error records
 * SQL Server's provider would give. ErrorDeSqlite builds a description from a plain explanation of
 * terse codes, SQLite's message with quoted tokens removed, and the caller's context.
 * EquivalenciaDe picks the numbers by checking the full extended code first, then the primary code
 * in its low byte, then, for a plain error, the text of the message. Every public function ends in
 * Registro, which stamps the source "SQLite", and most go through ConContexto, which appends the
 * context in parentheses. ContextoDeSentencia builds such a context from the start of a statement.
 */
#include "components/dialecto/ErroresSqlite.h"

#include "base/ErrorEjecucion.h"
#include "components/dialecto/TokensSql.h"

namespace tolvane {
namespace {

constexpr std::string_view kOrigen = "SQLite";

// Longest statement start, in bytes after blanks are collapsed, that ContextoDeSentencia shows
// before cutting it and adding "...".
constexpr std::size_t kLargoContexto = 80;

// The provider's error number, the native error number and the SQLSTATE, in that order.
struct Equivalencia {
  std::int32_t numero;
  std::int32_t nativo;
  std::string_view estado;
};

constexpr Equivalencia kClaveDuplicada{nro_error::kViolacionIntegridad, 2627, "23000"};
constexpr Equivalencia kRestriccion{nro_error::kViolacionIntegridad, 547, "23000"};
constexpr Equivalencia kNoNulo{nro_error::kViolacionIntegridad, 515, "23000"};
constexpr Equivalencia kSintaxis{nro_error::kErrorEnComando, 102, "42000"};

// SQLITE_ERROR carries its kind only in the message.
struct ErrorPorMensaje {
  std::string_view texto;
  Equivalencia equivalencia;
};

// Searched in order and the first text found in the message wins, so an earlier entry takes
// precedence over a later one.
constexpr ErrorPorMensaje kPorMensaje[] = {
    {"no such table", {nro_error::kObjetoNoExiste, 208, "42S02"}},
    {"no such view", {nro_error::kObjetoNoExiste, 208, "42S02"}},
    {"no such column", {nro_error::kErrorEnComando, 207, "42S22"}},
    {"ambiguous column name", {nro_error::kErrorEnComando, 209, "42000"}},
    {"no such function", {nro_error::kErrorEnComando, 195, "42000"}},
    {"already exists", {nro_error::kErrorEnComando, 2714, "42S01"}},
    {"syntax error", kSintaxis},
    {"incomplete input", kSintaxis},
    {"unrecognized token", kSintaxis},
};

// Extended codes come first because their low byte is also kRestriccion: kUnica is 19 | (8 << 8) =
// 2067 and must give 2627, not 547.
Equivalencia EquivalenciaDe(int codigo, std::string_view mensaje) {
  switch (codigo) {
    case codigo_sqlite::kClavePrimaria:
    case codigo_sqlite::kUnica:
    case codigo_sqlite::kRowid:
      return kClaveDuplicada;
    case codigo_sqlite::kRestriccionNoNula:
      return kNoNulo;
    default:
      break;
  }
  // The low byte is the primary code, so 2067 & 0xFF = 19.
  switch (codigo & 0xFF) {
    case codigo_sqlite::kRestriccion:  // foreign key, CHECK, RAISE() of a trigger
      return kRestriccion;
    case codigo_sqlite::kOcupada:
    case codigo_sqlite::kBloqueada:
      return {nro_error::kTiempoAgotado, 0, "HYT00"};
    case codigo_sqlite::kError:
      for (const ErrorPorMensaje& porMensaje : kPorMensaje) {
        if (mensaje.find(porMensaje.texto) != std::string_view::npos) {
          return porMensaje.equivalencia;
        }
      }
      break;
    default:
      break;
  }
  // Anything unmatched keeps SQLite's own code as the native number; for example, code 14 gives
  // native 14 with HY000.
  return {nro_error::kFalloGeneral, codigo, "HY000"};
}

// What SQLite says too tersely for an operator.
std::string_view Explicacion(int codigo) {
  // For any other code this returns an empty view, and the description is then SQLite's message
  // alone.
  switch (codigo & 0xFF) {
    case codigo_sqlite::kOcupada:
    case codigo_sqlite::kBloqueada:
      return "Tiempo de espera agotado (error -2147217871): otra conexión tiene bloqueada la base "
             "de datos";
    case codigo_sqlite::kNoEsBase:
      return "El archivo no es una base de datos SQLite";
    case codigo_sqlite::kDanada:
      return "El archivo de la base de datos está dañado";
    case codigo_sqlite::kNoAbre:
    case codigo_sqlite::kPermiso:
    case codigo_sqlite::kEntradaSalida:
      return "No se puede leer o escribir el archivo de la base de datos";
    case codigo_sqlite::kSoloLectura:
      return "La base de datos es de solo lectura";
    case codigo_sqlite::kLlena:
      return "El disco está lleno";
    default:
      return {};
  }
}

// A syntax error names the token it stopped at, which may be a literal or a
// quoted name: it is left out, it could be a password.
std::string SinLiterales(std::string_view mensaje) {
  // The 7-character prefixes match a token that starts with a single or a double quote. For
  // example, 'near "'abc'": syntax error' becomes 'near a literal: syntax error'.
  std::size_t inicio = mensaje.find("near \"'");
  if (inicio == std::string_view::npos) inicio = mensaje.find("near \"\"");
  if (inicio == std::string_view::npos) return std::string(mensaje);
  const std::size_t fin = mensaje.find("\":", inicio + 7);
  // Without the closing '":', everything from the token onwards is dropped.
  if (fin == std::string_view::npos)
    return std::string(mensaje.substr(0, inicio)) + "near a literal";
  return std::string(mensaje.substr(0, inicio)) + "near a literal" +
         std::string(mensaje.substr(fin + 1));
}

ErrorAdo Registro(Equivalencia equivalencia, std::string descripcion) {
  return ErrorAdo{equivalencia.numero, std::move(descripcion), equivalencia.nativo,
                  std::string(equivalencia.estado), std::string(kOrigen)};
}

std::string ConContexto(std::string descripcion, std::string_view contexto) {
  if (!contexto.empty()) descripcion += " (" + std::string(contexto) + ")";
  return descripcion;
}

}  // namespace

ErrorAdo ErrorDeSqlite(int codigo, std::string_view mensaje, std::string_view contexto) {
  std::string descripcion(Explicacion(codigo));
  const std::string propio = SinLiterales(mensaje);
  // When an explanation exists, the message follows it in brackets; otherwise the message stands
  // alone. An empty message leaves only the explanation.
  if (!propio.empty()) descripcion += descripcion.empty() ? propio : " [" + propio + "]";
  // The numbers are chosen from the unstripped message, so the matching in EquivalenciaDe sees
  // SQLite's original text.
  return Registro(EquivalenciaDe(codigo, mensaje), ConContexto(std::move(descripcion), contexto));
}

ErrorAdo ErrorDeTraduccion(const SentenciaSqlite& sentencia, std::string_view contexto) {
  // Each failure keeps kSintaxis's error number and SQLSTATE and changes only the native number.
  // kNinguno therefore gives 102 with an empty description.
  Equivalencia equivalencia = kSintaxis;
  std::string descripcion;
  switch (sentencia.fallo) {
    case FalloTraduccion::kTextoSinCerrar:
      equivalencia.nativo = 105;
      descripcion = "Falta la comilla de cierre de un texto o de un nombre";
      break;
    case FalloTraduccion::kComentarioSinCerrar:
      equivalencia.nativo = 113;
      descripcion = "Falta la marca de fin de comentario '*/'";
      break;
    case FalloTraduccion::kAnidamiento:
      equivalencia.nativo = 191;
      descripcion = "La sentencia tiene paréntesis anidados a demasiada profundidad";
      break;
    case FalloTraduccion::kProcedimiento:
      equivalencia.nativo = 2812;
      descripcion = "No se encontró el procedimiento almacenado '" + sentencia.procedimiento +
                    "': la base de datos embebida no tiene procedimientos almacenados";
      break;
    case FalloTraduccion::kNinguno:
      break;
  }
  return Registro(equivalencia, ConContexto(std::move(descripcion), contexto));
}

ErrorAdo ErrorSinTransaccion(std::string_view contexto) {
  return Registro({nro_error::kFalloGeneral, 3902, "25000"},
                  ConContexto("COMMIT TRANSACTION sin un BEGIN TRANSACTION abierto", contexto));
}

ErrorAdo ErrorOtraBase(std::string_view pedida, std::string_view abierta) {
  return Registro({nro_error::kFalloGeneral, 911, "42000"},
                  "No existe la base de datos '" + std::string(pedida) +
                      "' en esta conexión, abierta sobre '" + std::string(abierta) + "'");
}

ErrorAdo ErrorSinEstacion(const std::filesystem::path& archivo, SinEstacion motivo) {
  std::string descripcion;
  if (motivo == SinEstacion::kSinTablas) {
    descripcion = "No es una estación: el archivo no tiene tablas";
  } else {
    descripcion = "No existe la base de datos";
    // The error_code overload keeps is_directory from throwing; when the check fails it returns
    // false, and the folder is reported as missing.
    std::error_code error;
    const std::filesystem::path carpeta = archivo.parent_path();
    // A bare file name has no parent folder, so the folder is not checked.
    if (!carpeta.empty() && !std::filesystem::is_directory(carpeta, error)) {
      descripcion += ": no existe la carpeta '" + carpeta.string() + "'";
    }
  }
  return Registro({nro_error::kFalloGeneral, 4060, "08001"},
                  descripcion + " (base de datos '" + archivo.string() +
                      "'). Una estación nueva se crea con tolvane crear-estacion --base <nombre>");
}

ErrorAdo ErrorCantidadDeSentencias(std::size_t cantidad, std::string_view contexto) {
  return Registro(kSintaxis, ConContexto("Se esperaba una sentencia y el texto tiene " +
                                             std::to_string(cantidad),
                                         contexto));
}

std::string ContextoDeSentencia(std::string_view original, std::size_t numero) {
  // Up to the first literal, or the clause of a password written as a name
  // (CREATE USER u IDENTIFIED BY "x").
  std::size_t largo = original.size();
  // The cut falls just before the first string literal. With IDENTIFIED or PASSWORD, the word is
  // kept and everything after it is dropped.
  for (const Token& token : Tokenizar(original)) {
    if (token.tipo == TipoToken::kCadena || token.tipo == TipoToken::kCadenaN) {
      largo = token.inicio;
      break;
    }
    if (EsAlgunaPalabra(original, token, {"IDENTIFIED", "PASSWORD"})) {
      largo = token.fin;
      break;
    }
  }
  std::string inicio;
  // Each run of blanks becomes one space, and leading blanks are dropped.
  for (const char c : original.substr(0, largo)) {
    const bool blanco = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!blanco) {
      inicio += c;
    } else if (!inicio.empty() && inicio.back() != ' ') {
      inicio += ' ';
    }
  }
  // The context counts as cut whenever the literal cut removed anything, even when what remains is
  // short.
  bool cortado = largo < original.size();
  if (inicio.size() > kLargoContexto) {
    std::size_t corte = kLargoContexto;
    // never in the middle of a UTF-8 character
    while (corte > 0 && (static_cast<unsigned char>(inicio[corte]) & 0xC0) == 0x80) --corte;
    inicio.resize(corte);
    cortado = true;
  }
  while (!inicio.empty() && inicio.back() == ' ') inicio.pop_back();
  if (cortado) inicio += "...";
  // For example, number 3 and "INSERT INTO t VALUES ('x')" give "sentencia 3: INSERT INTO t VALUES
  // (...", because the cut falls before the quote.
  const std::string cual = numero == 0 ? "sentencia" : "sentencia " + std::to_string(numero);
  return cual + ": " + inicio;
}

}  // namespace tolvane
