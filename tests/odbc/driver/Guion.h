#pragma once

// The script a test gives the stand-in SQL Server driver: what the server
// answers to each batch, one result at a time, with the diagnostic records
// of each answer. The tests write it; the driver reads it when it connects.
//
//   DBMS Microsoft SQL Server       SQL_DBMS_NAME (this is the default)
//   CLAVE secreta                   the password the login takes
//   RECHAZO 08001 0 <message>       the login fails with this record
//   NIVELES 2 8                     the SQL_TXN_* levels the server accepts
//   SIN_CATALOGOS                   SQL_ATTR_CURRENT_CATALOG is refused
//   LOTE                            answers to the next SQLExecDirect:
//   RESULTADO EXITO filas=1           SQL_SUCCESS, a count of 1
//   RESULTADO INFO                    SQL_SUCCESS_WITH_INFO
//   RESULTADO ERROR                   SQL_ERROR
//   RESULTADO SIN_DATOS               SQL_NO_DATA
//   RESULTADO EXITO columnas=a,b      a result set, rows follow:
//   FILA 1|Pesos                        "\N" for Null
//   RESULTADO ESPERA 30               runs 30 s; SQL_ATTR_QUERY_TIMEOUT cuts it
//   RESULTADO CORTE                   the link to the server is lost
//   DIAG 23000 2627 <message>         a record of the result above
// After the last result of a batch, SQLMoreResults answers SQL_NO_DATA.

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tolvane::prueba {

struct Diagnostico {
  std::string estado;
  int nativo = 0;
  std::string mensaje;
};

enum class Respuesta { kExito, kInfo, kError, kSinDatos, kEspera, kCorte };

struct Resultado {
  Respuesta respuesta = Respuesta::kExito;
  long filas = -1;
  int segundos = 0;  // kEspera
  std::vector<std::string> columnas;
  std::vector<std::vector<std::optional<std::string>>> datos;
  std::vector<Diagnostico> diagnosticos;
};

using Lote = std::vector<Resultado>;

struct Guion {
  std::string dbms = "Microsoft SQL Server";
  std::optional<std::string> clave;
  std::optional<Diagnostico> rechazo;
  std::optional<std::set<long>> niveles;
  bool sinCatalogos = false;
  std::deque<Lote> lotes;
};

// Reads the script at `ruta`; nullopt when it cannot be read.
std::optional<Guion> LeerGuion(const std::string& ruta);

}  // namespace tolvane::prueba
