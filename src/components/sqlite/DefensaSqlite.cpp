#include "components/sqlite/DefensaSqlite.h"

#include <sqlite3.h>

#include <string_view>

#include "base/Texto.h"
#include "components/conexion/Errores.h"
#include "components/dialecto/ErroresSqlite.h"
#include "components/sqlite/BaseSqlite.h"

namespace tolvane {
namespace {

void Fijar(sqlite3* base, int opcion, int valor, std::string_view nombre) {
  int fijado = -1;
  if (sqlite3_db_config(base, opcion, valor, &fijado) != SQLITE_OK || fijado != valor) {
    throw ErrorDeBase({ErrorDeSqlite(
        SQLITE_MISUSE, "SQLite no aceptó " + std::string(nombre) + " = " + std::to_string(valor),
        "endurecimiento de la conexión")});
  }
}

// Scalar functions a translated statement may call on its literals: SQL
// Server ignores trailing blanks where a text is compared.
bool EsFuncionInofensiva(const char* nombre) {
  if (nombre == nullptr) return false;
  for (const std::string_view permitida : {"rtrim", "ltrim", "trim"}) {
    if (IgualesSinMayusculas(nombre, permitida)) return true;
  }
  return false;
}

std::string Nombre(const char* texto) {
  return texto == nullptr ? std::string() : Mayusculas(texto);
}

}  // namespace

void EndurecerConexion(sqlite3* base) {
  Fijar(base, SQLITE_DBCONFIG_DEFENSIVE, 1, "SQLITE_DBCONFIG_DEFENSIVE");
  Fijar(base, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, "SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER");
  Fijar(base, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, "SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION");
  Fijar(base, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, "SQLITE_DBCONFIG_TRUSTED_SCHEMA");
  sqlite3_enable_load_extension(base, 0);
}

ConfinamientoSqlite::ConfinamientoSqlite(sqlite3* base, const SentenciasPermitidas& permitidas)
    : base_(base), permitidas_(permitidas), disparadores_(base) {
  sqlite3_set_authorizer(base, &ConfinamientoSqlite::Autorizar, this);
}

ConfinamientoSqlite::~ConfinamientoSqlite() {
  sqlite3_set_authorizer(base_, nullptr, nullptr);
}

int ConfinamientoSqlite::Autorizar(void* datos, int accion, const char* tercero, const char* cuarto,
                                   const char* /*base*/, const char* disparador) {
  return static_cast<ConfinamientoSqlite*>(datos)->Decidir(accion, tercero, cuarto, disparador);
}

bool ConfinamientoSqlite::PuedeSuplir(const SentenciaDirecta& directa) const {
  const DisparadoresSqlite::Disparador* propio =
      disparadores_.Buscar(Mayusculas(directa.disparadorNombre));
  return propio != nullptr && permitidas_.Permite(Verbo::kInsert, propio->tabla) &&
         disparadores_.PuedeSustituir(directa);
}

bool ConfinamientoSqlite::Alcanzada(const std::string& tabla) const {
  return permitidas_.Nombra(tabla) || alcanzadas_.contains(tabla);
}

// SQLite names the table third (the function fourth, for SQLITE_FUNCTION)
// and the innermost trigger or view last.
int ConfinamientoSqlite::Decidir(int accion, const char* tercero, const char* cuarto,
                                 const char* disparador) {
  const std::string tabla = Nombre(tercero);
  if (disparador != nullptr || !suplido_.empty()) {
    // Inside a trigger of the station on a table the import reaches, or a
    // view it names: the station's own logic, which the file cannot change.
    // The program's statement that stands in for a view's INSERT trigger
    // may do what the trigger does when the view takes an INSERT.
    const std::string dentro = disparador != nullptr ? Nombre(disparador) : suplido_;
    const DisparadoresSqlite::Disparador* encontrado = disparadores_.Buscar(dentro);
    const bool propio =
        disparador == nullptr
            ? encontrado != nullptr && permitidas_.Permite(Verbo::kInsert, encontrado->tabla)
        : encontrado != nullptr ? Alcanzada(encontrado->tabla)
                                : Alcanzada(dentro);
    if (!propio) return SQLITE_DENY;
    switch (accion) {
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE:
        alcanzadas_.insert(tabla);
        return SQLITE_OK;
      case SQLITE_READ:
      case SQLITE_SELECT:
      case SQLITE_FUNCTION:
        return SQLITE_OK;
      default:
        return SQLITE_DENY;
    }
  }
  switch (accion) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
      const Verbo verbo = accion == SQLITE_INSERT   ? Verbo::kInsert
                          : accion == SQLITE_UPDATE ? Verbo::kUpdate
                                                    : Verbo::kDelete;
      if (!permitidas_.Permite(verbo, tabla)) return SQLITE_DENY;
      alcanzadas_.insert(tabla);
      return SQLITE_OK;
    }
    case SQLITE_READ:
      return permitidas_.Nombra(tabla) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      return EsFuncionInofensiva(cuarto) ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_DENY;
  }
}

}  // namespace tolvane
