/*
 * Builds the ODBC connection string for a connection's data: an ODBC string passes through, an OLE
 * DB string is mapped by its Provider, and plain fields are composed. Both composers share
 * Componer, which reads the driver, DSN and extra options from environment settings.
 */
#include "components/odbc/CadenaConexion.h"

#include <algorithm>
#include <initializer_list>

#include "base/ErrorEjecucion.h"
#include "base/OcultarSecretos.h"
#include "base/Texto.h"

namespace tolvane {
namespace {

// Tries the keys in the order given and returns the first one present, so earlier aliases win when
// a string holds several; nullptr when none is.
const std::string* BuscarAlguno(const std::vector<AtributoCadena>& atributos,
                                std::initializer_list<std::string_view> claves) {
  for (std::string_view clave : claves) {
    if (const std::string* valor = BuscarAtributo(atributos, clave)) return valor;
  }
  return nullptr;
}

std::string ValorDe(const std::vector<AtributoCadena>& atributos,
                    std::initializer_list<std::string_view> claves) {
  const std::string* valor = BuscarAlguno(atributos, claves);
  return valor != nullptr ? *valor : std::string();
}

bool Contiene(std::string_view texto, std::string_view buscado) {
  return BuscarSinMayusculas(texto, buscado) != std::string_view::npos;
}

// A setting that is unset or only blanks counts as missing and yields `defecto`; otherwise its
// value trimmed by Recortar.
std::string Ajuste(const Ambiente& ambiente, std::string_view nombre, std::string_view defecto) {
  const auto valor = ambiente.Variable(nombre);
  return valor && !Recortar(*valor).empty() ? Recortar(*valor) : std::string(defecto);
}

// DRIVER={driver};<pares con valor>;<opciones>, or DSN=<dsn>;... without the
// server, which the DSN names.
std::string Componer(const Ambiente& ambiente, std::string_view ajusteDriver,
                     std::string_view driverDefecto, std::vector<AtributoCadena> pares) {
  // With a DSN set, the string starts with DSN=<dsn> instead of DRIVER=, and the DSN supplies the
  // driver.
  const std::string dsn = Ajuste(ambiente, ajuste_odbc::kDsn, "");
  std::vector<AtributoCadena> atributos{
      dsn.empty() ? AtributoCadena{"DRIVER", Ajuste(ambiente, ajusteDriver, driverDefecto)}
                  : AtributoCadena{"DSN", dsn}};
  // Pairs with empty values are dropped, and SERVER is dropped under a DSN: with DSN=prod and the
  // pairs SERVER=s, DATABASE=d, UID= and PWD=p, the result holds DSN, DATABASE and PWD.
  for (AtributoCadena& par : pares) {
    const bool delDsn = !dsn.empty() && par.clave == "SERVER";
    if (!par.valor.empty() && !delDsn) atributos.push_back(std::move(par));
  }
  std::string cadena = EscribirAtributos(atributos);
  const std::string opciones = Ajuste(ambiente, ajuste_odbc::kOpciones, "");
  // Options are appended as given after a semicolon, so they must already be in attribute=value
  // form.
  if (!opciones.empty()) cadena += ";" + opciones;
  return cadena;
}

std::string ParaOracle(const Ambiente& ambiente, std::string fuente, std::string usuario,
                       std::string password) {
  return Componer(
      ambiente, ajuste_odbc::kDriverOracle, ajuste_odbc::kDriverOracleDefecto,
      {{"DBQ", std::move(fuente)}, {"UID", std::move(usuario)}, {"PWD", std::move(password)}});
}

std::string ParaSqlServer(const Ambiente& ambiente, std::string servidor, std::string base,
                          std::string usuario, std::string password) {
  return Componer(ambiente, ajuste_odbc::kDriverSqlServer, ajuste_odbc::kDriverSqlServerDefecto,
                  {{"SERVER", std::move(servidor)},
                   {"DATABASE", std::move(base)},
                   {"UID", std::move(usuario)},
                   {"PWD", std::move(password)}});
}

// Each field accepts several OLE DB spellings, and the first one present wins. An Oracle provider
// is tested before the SQL Server ones, and any other provider raises ErrorEjecucion.
std::string DesdeOleDb(const std::vector<AtributoCadena>& atributos, const Ambiente& ambiente) {
  const std::string proveedor = ValorDe(atributos, {"Provider"});
  const std::string fuente = ValorDe(atributos, {"Data Source", "Server", "Address", "Addr"});
  const std::string usuario = ValorDe(atributos, {"User Id", "UID", "User"});
  const std::string password = ValorDe(atributos, {"Password", "PWD"});
  if (Contiene(proveedor, "ORACLE") || Contiene(proveedor, "MSDAORA")) {
    return ParaOracle(ambiente, fuente, usuario, password);
  }
  if (Contiene(proveedor, "SQLOLEDB") || Contiene(proveedor, "SQLNCLI") ||
      Contiene(proveedor, "MSOLEDBSQL")) {
    std::string cadena = ParaSqlServer(
        ambiente, fuente, ValorDe(atributos, {"Initial Catalog", "Database"}), usuario, password);
    // Integrated Security=SSPI, compared ignoring case, adds Trusted_Connection=yes at the very
    // end, after any environment options.
    if (IgualesSinMayusculas(ValorDe(atributos, {"Integrated Security"}), "SSPI")) {
      cadena += ";Trusted_Connection=yes";
    }
    return cadena;
  }
  throw ErrorEjecucion(nro_error::kFalloGeneral,
                       "El proveedor '" + proveedor +
                           "' de la cadena de conexión no tiene un controlador ODBC equivalente");
}

bool EsOdbc(const std::vector<AtributoCadena>& atributos) {
  return BuscarAlguno(atributos, {"DRIVER", "DSN", "FILEDSN"}) != nullptr;
}

}  // namespace

// Only blanks in the string or the server count as none. A provider containing ORACLE, in any
// case, also chooses ODBC.
bool UsaOdbc(const DatosConexion& datos) {
  return !Recortar(datos.cadenaConexion).empty() || !Recortar(datos.servidor).empty() ||
         Contiene(datos.proveedor, "ORACLE");
}

std::string ComponerCadenaOdbc(const DatosConexion& datos, const Ambiente& ambiente) {
  if (!Recortar(datos.cadenaConexion).empty()) {
    const std::vector<AtributoCadena> atributos = LeerAtributos(datos.cadenaConexion);
    // An ODBC string is returned untouched, without the environment's driver or options.
    if (EsOdbc(atributos)) return datos.cadenaConexion;
    if (BuscarAtributo(atributos, "Provider") != nullptr) return DesdeOleDb(atributos, ambiente);
    // The rejected string is quoted with its passwords masked, both those it holds and
    // datos.password.
    throw ErrorEjecucion(
        nro_error::kFalloGeneral,
        "La cadena de conexión no es de ODBC (DRIVER=, DSN= o FILEDSN=) ni de "
        "OLE DB (Provider=): " +
            OcultarContrasenas(datos.cadenaConexion, datos.cadenaConexion, datos.password));
  }
  // Without a string, an Oracle provider uses BaseDeDatos as the data source (DBQ) and ignores
  // Servidor.
  if (Contiene(datos.proveedor, "ORACLE")) {
    return ParaOracle(ambiente, Recortar(datos.baseDeDatos), datos.usuario, datos.password);
  }
  return ParaSqlServer(ambiente, Recortar(datos.servidor), Recortar(datos.baseDeDatos),
                       datos.usuario, datos.password);
}

std::string OcultarContrasenas(std::string_view texto, std::string_view cadena,
                               std::string_view password) {
  // The explicit password joins those found in `cadena`, so it is masked even when the string does
  // not hold it.
  std::vector<std::string> secretos = ContrasenasDeCadena(cadena);
  secretos.emplace_back(password);
  return OcultarSecretos(texto, std::move(secretos));
}

}  // namespace tolvane
