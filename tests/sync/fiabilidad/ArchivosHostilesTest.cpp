// Received files written by an attacker who controls the central site or the
// line to it: each runs through the real program, which must refuse it with
// exit code 6 and no crash, naming the line, and leave the station's
// database, its folders and the file itself exactly as they were.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "ProgramaEnCurso.h"
#include "components/conexion/Enlace.h"
#include "support/UnidadesDelSistema.h"

namespace tolvane {
namespace {

// The received file's path in drive-letter form; it is always passed through Local before use, so
// it lands under the test's root.
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
// Import parameters for the ESTACION database; every case in Refusar runs the program with exactly
// these.
constexpr const char* kRecepcion =
    "@Server=;@DbName=ESTACION;@Usuario=vendedor1;@ParametroAdicional=Recibir;";

// A harmless order header and one of its lines, as the export writes them.
constexpr const char* kCabecera =
    "\"INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,CUENTA,NOMBRE,IMPORTE)  VALUES "
    "('NP','77',0,'20240305','1001','Cliente',10)\"\r\n";
// An order line of the same order ('NP', '77') as kCabecera, so the two together make a whole
// order that the cases can put before or after a hostile line.
constexpr const char* kRenglon =
    "\"INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,SECUENCIA,TOTAL)  "
    "VALUES ('NP','77',0,'A1',1,10)\"\r\n";

// Wraps a statement in double quotes and ends it with CR LF, the shape kCabecera and kRenglon
// already have; the statement is not escaped.
std::string Linea(const std::string& sentencia) {
  return "\"" + sentencia + "\"\r\n";
}

// Every row of every table of the station but the access log (each run of
// the program adds its row there), and its schema, as text.
std::string ContenidoDeBase(const std::filesystem::path& archivo) {
  // Opened read-only so taking the snapshot cannot itself change the database; a failed open is
  // recorded as a test failure, but the function carries on.
  sqlite3* base = nullptr;
  EXPECT_EQ(sqlite3_open_v2(archivo.string().c_str(), &base, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  std::string contenido;
  std::vector<std::string> tablas;
  sqlite3_stmt* esquema = nullptr;
  // The schema comes first, ordered by name, so two snapshots compare line by line; entries whose
  // sql column is NULL, such as SQLite's automatic indexes, are written with an empty definition.
  sqlite3_prepare_v2(base, "SELECT type, name, sql FROM sqlite_master ORDER BY name", -1, &esquema,
                     nullptr);
  while (sqlite3_step(esquema) == SQLITE_ROW) {
    const std::string tipo = reinterpret_cast<const char*>(sqlite3_column_text(esquema, 0));
    const std::string nombre = reinterpret_cast<const char*>(sqlite3_column_text(esquema, 1));
    const unsigned char* sql = sqlite3_column_text(esquema, 2);
    contenido +=
        tipo + " " + nombre + ": " + (sql ? reinterpret_cast<const char*>(sql) : "") + "\n";
    // Only tables get their rows dumped; views, indexes and triggers appear only through their
    // definitions in the schema text.
    if (tipo == "table" && nombre != "Control_Acceso") tablas.push_back(nombre);
  }
  sqlite3_finalize(esquema);
  for (const std::string& tabla : tablas) {
    sqlite3_stmt* filas = nullptr;
    // The name is double-quoted so it is taken as an identifier whatever it holds; ordering by
    // rowid makes the row order the same in both snapshots.
    sqlite3_prepare_v2(base, ("SELECT * FROM \"" + tabla + "\" ORDER BY rowid").c_str(), -1, &filas,
                       nullptr);
    while (sqlite3_step(filas) == SQLITE_ROW) {
      contenido += tabla + ":";
      for (int i = 0; i < sqlite3_column_count(filas); ++i) {
        const unsigned char* valor = sqlite3_column_text(filas, i);
        // Each value is read as text and prefixed with "|", so a row ('NP', NULL) in MV_CPTE
        // becomes "MV_CPTE:|NP|NULL".
        contenido += valor ? "|" + std::string(reinterpret_cast<const char*>(valor)) : "|NULL";
      }
      contenido += "\n";
    }
    sqlite3_finalize(filas);
  }
  sqlite3_close(base);
  return contenido;
}

// Every file and folder under `raiz` with its bytes, named from `prefijo`
// on, but the databases (see ContenidoDeBase), what the program writes to
// its standard output and the lock file that every run leaves in its
// transfer folder.
std::map<std::string, std::string> ContenidoDeCarpetas(const std::filesystem::path& raiz,
                                                       const std::string& prefijo = "") {
  std::map<std::string, std::string> contenido;
  for (const auto& entrada : std::filesystem::recursive_directory_iterator(raiz)) {
    const std::string nombre = entrada.path().filename().string();
    const std::string ruta =
        prefijo + std::filesystem::relative(entrada.path(), raiz).generic_string();
    // Database files are skipped only under datos/, so a .db the ATTACH or VACUUM INTO cases would
    // create at the test folder's top level still shows up as a change.
    const bool deBase = ruta.starts_with("datos/") &&
                        (nombre.ends_with(".db") || nombre.ends_with(".db-wal") ||
                         nombre.ends_with(".db-shm") || nombre.ends_with(".db-journal"));
    // The run journal records every run, a refused one too.
    const bool bitacora = ruta.starts_with("datos/") && nombre.starts_with("tolvane.jsonl");
    // The standard-output files and the lock file are skipped at any depth.
    if (deBase || bitacora || nombre.starts_with("programa-") || nombre == "tolvane.lck") continue;
    // Folders get a marker value, so an empty folder that appears or disappears also counts as a
    // change.
    contenido[ruta] = entrada.is_regular_file() ? prueba::LeerBytes(entrada.path()) : "(carpeta)";
  }
  return contenido;
}

class ArchivosHostiles : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    if (const std::string razon = prueba::UsarUnidadesDelSistema(plataforma); !razon.empty()) {
      GTEST_SKIP() << razon;
    }
    PruebaDeEstacion::SetUp();
    // The test's own connection is closed after loading the orders, before the program under test
    // opens the same database.
    CargarPedidosDePrueba();
    sesion.Principal().conexion().Close();
    prueba::EscribirGuion("C:\\RECIBIR\\PEDIDOS\\Descargar.cmd", prueba::kSaleCon0);
    prueba::EscribirGuion("C:\\PEDIDOS_AUTO\\Subir.cmd", prueba::kSaleCon0);
  }

  // The test's folder, and on Windows the station's folders of the real
  // drive C: under the names they have in the test's root elsewhere.
  std::map<std::string, std::string> ContenidoDeLaPrueba() const {
    std::map<std::string, std::string> contenido = ContenidoDeCarpetas(carpeta.Ruta());
#ifdef _WIN32
    for (const std::string cual : {"PEDIDOS_AUTO", "RECIBIR"}) {
      const std::filesystem::path ruta = Local("C:\\" + cual);
      // A folder that does not exist yet is left out, so if a run creates it, the after-snapshot
      // differs.
      if (!std::filesystem::exists(ruta)) continue;
      contenido["raiz/c/" + cual] = "(carpeta)";
      // merge keeps a key that is already present; the "raiz/c/" prefixed names come from the real
      // drive's folders.
      contenido.merge(ContenidoDeCarpetas(ruta, "raiz/c/" + cual + "/"));
    }
#endif
    return contenido;
  }

  std::string Ruta(const std::string& nombre) const {
    return (carpeta.Ruta() / nombre).string();
  }

  struct Caso {
    std::string nombre;
    std::string bytes;
    // A substring that the program's error output must contain.
    std::string enElMensaje;
    // Extra environment variables for this case's run only.
    std::map<std::string, std::string> entorno = {};
    // The file is set aside; a setting that is wrong leaves it where it is.
    bool seAparta = true;
  };

  // Runs the program on `caso` and checks that it refused the file and
  // changed nothing.
  void Refusar(const Caso& caso) {
    SCOPED_TRACE(caso.nombre);
    // The hostile file is written before both snapshots, so the before state includes it in its
    // place.
    prueba::EscribirBytes(Local(kRecibido), caso.bytes);
    const std::string base = ContenidoDeBase(ArchivoDeBase("ESTACION"));
    const auto carpetas = ContenidoDeLaPrueba();
    prueba::ProgramaEnCurso programa(carpeta.Ruta() / "raiz", carpeta.Ruta() / "datos",
                                     caso.entorno);
    // Exit code 6 is the refusal every case expects; the error output is printed on mismatch.
    EXPECT_EQ(prueba::Ejecutar(programa, kRecepcion), 6) << programa.Errores();
    EXPECT_NE(programa.Errores().find(caso.enElMensaje), std::string::npos) << programa.Errores();
    // The 1 MiB cases would exceed this bound if a message echoed the whole statement.
    EXPECT_LT(programa.Errores().size(), 1000u) << "a message quotes little of a statement";
    EXPECT_EQ(ContenidoDeBase(ArchivoDeBase("ESTACION")), base);
    // When the file is not set aside, the whole tree, received file included, must match exactly.
    if (!caso.seAparta) {
      EXPECT_EQ(ContenidoDeLaPrueba(), carpetas);
      EXPECT_EQ(prueba::LeerBytes(Local(kRecibido)), caso.bytes) << "the file is kept as it came";
      return;
    }
    // The file is set aside as it came, with its reason, where no download
    // overwrites it; nothing else changed.
    const std::string recibido = "raiz/c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT";
    std::map<std::string, std::string> despues = ContenidoDeLaPrueba();
    std::vector<std::string> apartados;
    // Collects the files under RECHAZADOS/ and drops every RECHAZADOS and TOLVANE entry from the
    // after-state, since the refusal itself creates or leaves those.
    for (auto it = despues.begin(); it != despues.end();) {
      if (it->first.starts_with("raiz/c/RECIBIR/PEDIDOS/RECHAZADOS/")) {
        apartados.push_back(it->second);
      }
      const bool propio = it->first.starts_with("raiz/c/RECIBIR/PEDIDOS/RECHAZADOS") ||
                          it->first.starts_with("raiz/c/RECIBIR/PEDIDOS/TOLVANE");
      it = propio ? despues.erase(it) : std::next(it);
    }
    std::map<std::string, std::string> antes = carpetas;
    // The received file and the TOLVANE folder are removed from the before-state too, because the
    // file was moved out of its place.
    antes.erase(recibido);
    antes.erase("raiz/c/RECIBIR/PEDIDOS/TOLVANE");
    EXPECT_EQ(despues, antes);
    // Exactly two entries: the file and its reason; taking apartados[0] as the file relies on its
    // name sorting first in the map.
    ASSERT_EQ(apartados.size(), 2u);
    EXPECT_EQ(apartados[0], caso.bytes) << "the file is kept as it came";
    // Emptied so that the next case again finds exactly two entries there.
    std::filesystem::remove_all(Local("C:\\RECIBIR\\PEDIDOS\\RECHAZADOS"));
  }
};

TEST_F(ArchivosHostiles, NadaDeUnArchivoConUnaSentenciaAjenaLlegaALaEstacion) {
  // The ATTACH case tries to write into this upload script a table whose text is a shell command
  // creating "hecho"; the check at the end shows that never ran.
  const std::string subir = Local("C:\\PEDIDOS_AUTO\\Subir.cmd").string();
  const std::vector<Caso> casos = {
      {"fts3_tokenizer con un puntero",
       "\r\n" + Linea("SELECT fts3_tokenizer('evil', X'4141414141414141')") +
           Linea("CREATE VIRTUAL TABLE zz USING fts3(tokenize=evil)"),
       "línea 2"},
      {"una dirección de libsqlite3 en el nombre de un pedido",
       "\r\n" + Linea("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA,NOMBRE)  VALUES "
                      "('NP','78','1001',hex(fts3_tokenizer('simple')))"),
       "INSERT en V_MV_CPTE con algo que no es un valor literal"},
      {"ATTACH del guion de subida y una tabla que es un guion",
       "\r\n" + std::string(kCabecera) + Linea("ATTACH DATABASE '" + subir + "' AS s") +
           Linea("CREATE TABLE s.t /*\r\necho hecho > " + Ruta("hecho") + "; exit 0\r\n*/ (x)"),
       "línea 3"},
      {"ATTACH que crea un archivo", "\r\n" + Linea("ATTACH '" + Ruta("nuevo.db") + "' AS n"),
       "ATTACH no está permitido"},
      {"VACUUM INTO", "\r\n" + Linea("VACUUM INTO '" + Ruta("copia.db") + "'"),
       "VACUUM no está permitido"},
      {"el esquema a mano",
       "\r\n" + Linea("PRAGMA writable_schema=ON") +
           Linea("UPDATE sqlite_master SET sql = 'x' WHERE name = 'MV_CPTE'"),
       "PRAGMA no está permitido"},
      {"DROP TABLE", "\r\n" + std::string(kCabecera) + Linea("DROP TABLE MV_CPTEINSUMOS"),
       "línea 3"},
      {"DELETE", "\r\n" + Linea("DELETE FROM MV_CPTE"), "DELETE en MV_CPTE no está permitido"},
      {"CREATE TRIGGER",
       "\r\n" + Linea("CREATE TRIGGER t AFTER INSERT ON MV_CPTE BEGIN DELETE FROM MV_CPTE; END"),
       "CREATE no está permitido"},
      {"todo pedido marcado como enviado",
       "\r\n" + Linea("UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO'"),
       "UPDATE en MV_CPTE no está permitido"},
      {"COMMIT y BEGIN en medio de un pedido",
       "\r\n" + std::string(kCabecera) + Linea("COMMIT TRANSACTION") + Linea("BEGIN TRANSACTION") +
           kRenglon,
       "COMMIT no está permitido"},
      {"EXEC", "\r\n" + Linea("EXEC xp_cmdshell 'id'"), "EXEC no está permitido"},
      {"otra sentencia tras los valores",
       "\r\n" + Linea("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA)  VALUES ('NP','79','1'); "
                      "DELETE FROM MV_CPTE"),
       "algo más después de la sentencia"},
      {"INSERT ... SELECT",
       "\r\n" + Linea("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA) SELECT TC, IDCOMPROBANTE "
                      "|| 'x', CUENTA FROM MV_CPTE"),
       "sin VALUES"},
      {"un nombre calificado", "\r\n" + Linea("INSERT INTO main.V_MV_CPTE (TC)  VALUES ('NP')"),
       "calificado"},
      {"un comentario sin cerrar", "\r\n" + std::string(kCabecera) + Linea("/* nada"),
       "sin cerrar"},
      {"una tabla fuera de la lista puesta",
       "\r\n" + std::string(kCabecera) + kRenglon,
       "INSERT en V_MV_CPTEINSUMOS no está permitido",
       {{"TOLVANE_IMPORTAR", "INSERT:V_MV_CPTE"}}},
      {"una lista que no es una lista",
       "\r\n" + std::string(kCabecera),
       "TOLVANE_IMPORTAR",
       {{"TOLVANE_IMPORTAR", "INSERT:V_MV_CPTE,DROP:MV_CPTE"}},
       false},
      {"más grande de lo permitido",
       "\r\n" + std::string(kCabecera) + kRenglon,
       "bytes",
       {{"TOLVANE_MAX_ARCHIVO", "100"}}},
      {"basura en una sola línea", "\r\n\"" + std::string(1 << 19, 'x') + "\"\r\n",
       "no está permitido"},
      {"una sentencia de más de 1 MiB",
       "\r\n" + Linea("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA,NOMBRE)  VALUES "
                      "('NP','80','1001','" +
                      std::string(3 << 19, 'n') + "')"),
       "más de los 1048576"},
      {"un Ctrl-Z en medio", "\r\n" + std::string(kCabecera) + "\x1A" + kRenglon,
       "línea 3, columna 1"},
      {"dos Ctrl-Z al final", "\r\n" + std::string(kCabecera) + "\x1A\x1A", "línea 3, columna 1"},
      {"UTF-8 anunciado que no lo es",
       "\xEF\xBB\xBF\r\n\"INSERT 'Pe\xF1"
       "a'\"\r\n",
       "línea 2, columna 12"},
  };
  // All cases run in turn on the same station, so each refusal must leave the state the next
  // case's snapshots start from.
  for (const Caso& caso : casos) Refusar(caso);
  EXPECT_FALSE(std::filesystem::exists(Ruta("hecho")));
}

}  // namespace
}  // namespace tolvane
