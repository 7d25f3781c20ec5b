#include "components/odbc/CadenaConexion.h"

#include <algorithm>
#include <initializer_list>

#include "components/Texto.h"
#include "errors/ErrorEjecucion.h"
#include "errors/OcultarCredenciales.h"

namespace tolvane {
namespace {

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads a value enclosed by `abre`/`cierra` starting at `i` (on the opening
// character); the closing character doubled stands for itself.
std::string LeerEncerrado(std::string_view cadena, std::size_t& i, char cierra) {
  std::string valor;
  for (++i; i < cadena.size(); ++i) {
    if (cadena[i] != cierra) {
      valor += cadena[i];
    } else if (i + 1 < cadena.size() && cadena[i + 1] == cierra) {
      valor += cierra;
      ++i;
    } else {
      ++i;
      break;
    }
  }
  return valor;
}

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

std::string Ajuste(const Ambiente& ambiente, std::string_view nombre, std::string_view defecto) {
  const auto valor = ambiente.Variable(nombre);
  return valor && !Recortar(*valor).empty() ? Recortar(*valor) : std::string(defecto);
}

// DRIVER={driver};<pares con valor>;<opciones>, or DSN=<dsn>;... without the
// server, which the DSN names.
std::string Componer(const Ambiente& ambiente, std::string_view ajusteDriver,
                     std::string_view driverDefecto, std::vector<AtributoCadena> pares) {
  const std::string dsn = Ajuste(ambiente, ajuste_odbc::kDsn, "");
  std::vector<AtributoCadena> atributos{
      dsn.empty() ? AtributoCadena{"DRIVER", Ajuste(ambiente, ajusteDriver, driverDefecto)}
                  : AtributoCadena{"DSN", dsn}};
  for (AtributoCadena& par : pares) {
    const bool delDsn = !dsn.empty() && par.clave == "SERVER";
    if (!par.valor.empty() && !delDsn) atributos.push_back(std::move(par));
  }
  std::string cadena = EscribirAtributos(atributos);
  const std::string opciones = Ajuste(ambiente, ajuste_odbc::kOpciones, "");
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

std::vector<AtributoCadena> LeerAtributos(std::string_view cadena) {
  std::vector<AtributoCadena> atributos;
  std::size_t i = 0;
  while (i < cadena.size()) {
    const std::size_t igual = cadena.find_first_of("=;", i);
    if (igual == std::string_view::npos || cadena[igual] == ';') {
      const std::size_t fin = igual == std::string_view::npos ? cadena.size() : igual;
      const std::string clave = Recortar(cadena.substr(i, fin - i));
      if (!clave.empty()) atributos.push_back({clave, {}});
      i = fin + 1;
      continue;
    }
    AtributoCadena atributo{Recortar(cadena.substr(i, igual - i)), {}};
    i = igual + 1;
    while (i < cadena.size() && EsBlanco(cadena[i])) ++i;
    if (i < cadena.size() && (cadena[i] == '{' || cadena[i] == '"' || cadena[i] == '\'')) {
      atributo.valor = LeerEncerrado(cadena, i, cadena[i] == '{' ? '}' : cadena[i]);
      const std::size_t fin = cadena.find(';', i);
      i = fin == std::string_view::npos ? cadena.size() : fin + 1;
    } else {
      const std::size_t fin = std::min(cadena.find(';', i), cadena.size());
      atributo.valor = Recortar(cadena.substr(i, fin - i));
      i = fin + 1;
    }
    if (!atributo.clave.empty()) atributos.push_back(std::move(atributo));
  }
  return atributos;
}

const std::string* BuscarAtributo(const std::vector<AtributoCadena>& atributos,
                                  std::string_view clave) {
  for (const AtributoCadena& atributo : atributos) {
    if (IgualesSinMayusculas(atributo.clave, clave)) return &atributo.valor;
  }
  return nullptr;
}

std::string EscribirAtributos(const std::vector<AtributoCadena>& atributos) {
  std::string cadena;
  for (const AtributoCadena& atributo : atributos) {
    if (!cadena.empty()) cadena += ';';
    cadena += atributo.clave + '=';
    const std::string_view valor = atributo.valor;
    // A driver's name goes in braces as odbcinst.ini names it, blanks and all.
    const bool encerrar = IgualesSinMayusculas(atributo.clave, "DRIVER") ||
                          valor.find_first_of(";{}=") != std::string_view::npos ||
                          (!valor.empty() && (EsBlanco(valor.front()) || EsBlanco(valor.back())));
    if (!encerrar) {
      cadena += valor;
      continue;
    }
    cadena += '{';
    for (const char c : valor) {
      cadena += c;
      if (c == '}') cadena += '}';
    }
    cadena += '}';
  }
  return cadena;
}

bool UsaOdbc(const DatosConexion& datos) {
  return !Recortar(datos.cadenaConexion).empty() || !Recortar(datos.servidor).empty() ||
         Contiene(datos.proveedor, "ORACLE");
}

std::string ComponerCadenaOdbc(const DatosConexion& datos, const Ambiente& ambiente) {
  if (!Recortar(datos.cadenaConexion).empty()) {
    const std::vector<AtributoCadena> atributos = LeerAtributos(datos.cadenaConexion);
    if (EsOdbc(atributos)) return datos.cadenaConexion;
    if (BuscarAtributo(atributos, "Provider") != nullptr) return DesdeOleDb(atributos, ambiente);
    throw ErrorEjecucion(
        nro_error::kFalloGeneral,
        "La cadena de conexión no es de ODBC (DRIVER=, DSN= o FILEDSN=) ni de "
        "OLE DB (Provider=): " +
            OcultarContrasenas(datos.cadenaConexion, datos.cadenaConexion, datos.password));
  }
  if (Contiene(datos.proveedor, "ORACLE")) {
    return ParaOracle(ambiente, Recortar(datos.baseDeDatos), datos.usuario, datos.password);
  }
  return ParaSqlServer(ambiente, Recortar(datos.servidor), Recortar(datos.baseDeDatos),
                       datos.usuario, datos.password);
}

std::string OcultarContrasenas(std::string texto, std::string_view cadena,
                               std::string_view password) {
  std::vector<std::string> secretos{std::string(password)};
  for (const AtributoCadena& atributo : LeerAtributos(cadena)) {
    if (IgualesSinMayusculas(atributo.clave, "PWD") ||
        IgualesSinMayusculas(atributo.clave, "Password")) {
      secretos.push_back(atributo.valor);
    }
  }
  return OcultarSecretos(texto, std::move(secretos));
}

}  // namespace tolvane
