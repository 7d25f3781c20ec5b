// A received file's INSERTs into the order views are written to the views'
// tables directly while the file runs, and so are the program's UPDATEs of
// one column of a view, such as the export's marking (SentenciaDirecta): they
// must leave what the views' triggers leave, fail as they fail and count as
// they count. Two real stations take the same statements; on one of them the
// triggers read a little differently (the same statements), so that the
// engine may not stand in for them and they run.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "components/sqlite/MotorSqlite.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Runs one or more statements on a raw connection and returns every result row as its values, each
// followed by '|', with a newline after the row. NULL comes out as an empty string, so NULL and ''
// look alike here. An error becomes a test failure, and the rows collected before it are still
// returned.
std::string Ejecutar(sqlite3* base, const std::string& sql) {
  std::string salida;
  char* error = nullptr;
  sqlite3_exec(
      base, sql.c_str(),
      [](void* destino, int columnas, char** valores, char**) {
        auto& texto = *static_cast<std::string*>(destino);
        for (int i = 0; i < columnas; ++i) texto += std::string(valores[i] ? valores[i] : "") + "|";
        texto += "\n";
        return 0;
      },
      &salida, &error);
  if (error != nullptr) {
    ADD_FAILURE() << sql << ": " << error;
    sqlite3_free(error);
  }
  return salida;
}

// Every row of both tables, each value as SQL writes it (its type shows).
std::string Volcado(const std::filesystem::path& archivo) {
  sqlite3* base = nullptr;
  sqlite3_open(archivo.string().c_str(), &base);
  std::string volcado;
  for (const char* tabla : {"MV_CPTE", "MV_CPTEINSUMOS"}) {
    std::string columnas;
    sqlite3_stmt* info = nullptr;
    // Builds the select list from the table's own columns, each wrapped in quote() and joined with
    // ','. The dump therefore follows every column the station has, and it tells 12 from '12' and
    // NULL from ''.
    sqlite3_prepare_v2(base,
                       ("SELECT name FROM pragma_table_info('" + std::string(tabla) + "')").c_str(),
                       -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
      if (!columnas.empty()) columnas += " || ',' || ";
      columnas +=
          "quote(" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))) + ")";
    }
    sqlite3_finalize(info);
    // ORDER BY rowid makes the order in which rows were written part of what the two stations must
    // share.
    volcado += Ejecutar(base, "SELECT " + columnas + " FROM " + tabla + " ORDER BY rowid");
  }
  sqlite3_close(base);
  return volcado;
}

// Each test gets two stations: directa, whose statements the engine may write to the tables
// itself, and disparador, whose retouched triggers keep it on the views. Each case runs on both,
// and their results are compared.
class InsercionDirectaTest : public prueba::PruebaConPlataforma {
 protected:
  static std::unique_ptr<MotorSqlite> Abrir(const std::string& nombre) {
    DatosConexion datos;
    datos.baseDeDatos = nombre;
    // Written only while the test sets TOLVANE_TRAZA_SQL.
    datos.traza = std::make_shared<TrazaSql>(Os());
    CrearEstacion(Os(), nombre);
    return std::make_unique<MotorSqlite>(Os(), datos);
  }

  // The station's triggers `nombres`, made again with one blank more.
  static void RetocarDisparadores(const std::filesystem::path& archivo,
                                  std::initializer_list<const char*> nombres) {
    sqlite3* base = nullptr;
    sqlite3_open(archivo.string().c_str(), &base);
    for (const char* nombre : nombres) {
      // Reads the trigger's CREATE text back from sqlite_master. Ejecutar ends that single value
      // with a bar and a newline, which the next line cuts off.
      std::string sql = Ejecutar(
          base, "SELECT sql FROM sqlite_master WHERE name = '" + std::string(nombre) + "'");
      ASSERT_FALSE(sql.empty()) << nombre;
      sql.resize(sql.size() - 2);  // "|\n"
      // The stored text must contain " BEGIN" followed by a newline. Adding one blank before BEGIN
      // changes the text without changing what the trigger does.
      sql.replace(sql.find(" BEGIN\n"), 7, "  BEGIN\n");
      // The old trigger is dropped first because SQLite refuses to create a trigger whose name
      // already exists.
      Ejecutar(base, "DROP TRIGGER " + std::string(nombre) + "; " + sql);
    }
    sqlite3_close(base);
  }

  struct Resultado {
    std::string errores;
    // Stays -1 if EjecutarLote leaves the count untouched.
    long afectados = -1;
  };

  // Runs a batch under confinement, the way a received file runs, with a default
  // SentenciasPermitidas. The confinement is lifted before permitidas goes out of scope. Each
  // error becomes one line of statement index, native code and description, so the errors of both
  // stations compare as one string.
  static Resultado Correr(MotorSqlite& motor, std::string_view lote) {
    const SentenciasPermitidas permitidas;
    motor.Confinar(&permitidas);
    Errores errores;
    Resultado resultado;
    motor.EjecutarLote(lote, errores, resultado.afectados);
    motor.Confinar(nullptr);
    for (int i = 0; i < errores.Count(); ++i) {
      const ErrorAdo& error = errores.Item(i);
      resultado.errores += std::to_string(error.Sentencia) + " " +
                           std::to_string(error.NativeError) + " " + error.Description + "\n";
    }
    return resultado;
  }

  std::unique_ptr<MotorSqlite> directa = Abrir("directa");
  std::unique_ptr<MotorSqlite> disparador = Abrir("disparador");
};

// Both column lists end in two blanks before VALUES, the form the order file's statements take.
// Cabecera and Linea end each statement with CRLF, so concatenated calls form a line-separated
// batch.
constexpr std::string_view kColumnasCabecera =
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,FECHAESTFIN,CUENTA,NOMBRE,"
    "IMPORTE,IMPORTE_S_IVA,PORCDESCUENTO1,IDDEPOSITO)  VALUES ";
constexpr std::string_view kColumnasLinea =
    "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,DESCRIPCION,"
    "CANTIDAD,IMPORTE,TOTAL,SECUENCIA)  VALUES ";

std::string Cabecera(std::string_view valores) {
  return std::string(kColumnasCabecera) + std::string(valores) + "\r\n";
}
std::string Linea(std::string_view valores) {
  return std::string(kColumnasLinea) + std::string(valores) + "\r\n";
}

TEST_F(InsercionDirectaTest, DejaLasFilasLosErroresYLasCuentasDeLosDisparadores) {
  RetocarDisparadores(disparador->Archivo(), {"V_MV_CPTE_insertar", "V_MV_CPTEINSUMOS_insertar"});
  // The cases run in order on the same two stations, and later ones rely on earlier rows. The
  // repeated header and the repeated line reuse '0001' from the first case, and the line for
  // '0002' in the non-number case needs the header from the second case.
  static const struct {
    const char* caso;
    std::string lote;
  } casos[] = {
      {"un pedido como lo escribe el envío",
       Cabecera("('NP','0001','','20240301 08:44:00','','100006','Ñandú S.A.',57583.65,47589.79,"
                "0,'   1')") +
           Linea("('NP','0001','','   A0010','Té en saquitos','1.5',1147.5,1147.5,1)") +
           Linea("('NP','0001','','A0006','Fideos',2,-12.,'',2)")},
      {"fechas de cada forma y números sin decimales ni signo",
       Cabecera("('NP','0002',7,'05/03/2024 10:30','05/03/24','100007','O''Brien',-0.5,12.,"
                "99999999999999999999,'')") +
           Cabecera("('NP','0003',0,'2024-03-05T10:30:15',' ','100008','',0,0,0,'2')") +
           Cabecera("('NP','0004',0,'31/02/2024','','100009','',0,0,0,'2')")},
      {"una cabecera repetida", Cabecera("('NP','0001','','','','100006','otra',1,1,1,'1')")},
      {"una línea sin su cabecera", Linea("('NP','9999','','A1','x',1,1,1,1)")},
      {"una línea repetida", Linea("('NP','0001','','A0010','otra vez',1,1,1,1)")},
      {"una fecha que no es fecha", Cabecera("('NP','0005','','mañana','','100010','',1,1,1,'1')")},
      {"un número que no es número",
       Cabecera("('NP','0006','','','','100011','','mucho',1,1,'1')") +
           Linea("('NP','0002','','A1','x','dos',1,1,3)")},
      {"la clave de la cabecera como número",
       Cabecera("('NP',123,'','','','100012','',1,1,1,'1')") +
           Linea("('NP',123,'','A1','x',1,1,1,1)") + Linea("('NP','123','','A2','x',1,1,1,2)")},
      {"otras columnas, en otro orden y en minúsculas",
       "INSERT INTO v_mv_cpte (cuenta, tc, idcomprobante) VALUES ('100013', 'NP', '0007')\r\n"
       "INSERT INTO V_MV_CPTEINSUMOS (SECUENCIA, IDCOMPROBANTE, TC) VALUES (1, '0007', 'NP')\r\n"},
      {"una columna que la vista no tiene",
       "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NADA) VALUES ('NP', '0008', '1', 1)\r\n"},
      {"más valores que columnas",
       "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES ('NP', '0009', '1', 1)\r\n"},
      {"un error entre sentencias que entran",
       Cabecera("('NP','0010','','','','100014','',1,1,1,'1')") +
           Linea("('NP','0010','','A1','x',1,1,1,1)") + Linea("('NP','0010','','A1','x',1,1,1,1)") +
           Linea("('NP','0010','','A2','x',1,1,1,2)")},
  };
  const std::filesystem::path traza = carpeta.Ruta() / "traza.sql";
  std::string errores;
  for (const auto& caso : casos) {
    // Tracing is on only while directa runs, so everything in traza.sql comes from the station
    // that may skip its triggers.
    ambiente->variables["TOLVANE_TRAZA_SQL"] = traza.string();
    const Resultado directo = Correr(*directa, caso.lote);
    ambiente->variables.erase("TOLVANE_TRAZA_SQL");
    const Resultado esperado = Correr(*disparador, caso.lote);
    // Each case compares errors, affected count and the full dump of both tables, so a direct
    // write must match the trigger path in all three.
    EXPECT_EQ(directo.errores, esperado.errores) << caso.caso;
    // Errors are gathered across cases for the checks after the loop. Agreement alone would also
    // pass if neither station raised the error a case is meant to raise.
    errores += directo.errores;
    EXPECT_EQ(directo.afectados, esperado.afectados) << caso.caso;
    EXPECT_EQ(Volcado(directa->Archivo()), Volcado(disparador->Archivo())) << caso.caso;
  }
  // Every case of the table reached both stations' rows.
  const std::string volcado = Volcado(directa->Archivo());
  // These keys come from cases meant to be accepted, and each must appear quoted as text somewhere
  // in the dump.
  for (const char* fila : {"'0001'", "'0002'", "'0003'", "'0007'", "'123'", "'0010'"}) {
    EXPECT_NE(volcado.find(fila), std::string::npos) << fila;
  }
  for (const char* error :
       {" 2627 ", "547 FOREIGN KEY constraint failed: la línea no tiene su cabecera",
        "547 CHECK constraint failed: MV_CPTE_FECHA_fecha",
        "CHECK constraint failed: MV_CPTE_IMPORTE_numero",
        "CHECK constraint failed: MV_CPTEINSUMOS_CANTIDAD_numero", "has no column named NADA"}) {
    EXPECT_NE(errores.find(error), std::string::npos) << error << "\n" << errores;
  }
  // The first station wrote the tables itself, the second through its views.
  const std::string enviado = prueba::LeerBytes(traza);
  // The open parenthesis pins each match to a statement aimed at the table itself, since "INSERT
  // INTO V_MV_CPTE (" does not contain "INSERT INTO MV_CPTE (".
  EXPECT_NE(enviado.find("INSERT INTO MV_CPTE ("), std::string::npos);
  EXPECT_NE(enviado.find("INSERT INTO MV_CPTEINSUMOS ("), std::string::npos);
}

// Unconfined (the program's own statements), nothing stands in for a trigger.
TEST_F(InsercionDirectaTest, FueraDeUnArchivoRecibidoLasVistasRecibenLasSentencias) {
  const std::filesystem::path traza = carpeta.Ruta() / "traza.sql";
  ambiente->variables["TOLVANE_TRAZA_SQL"] = traza.string();
  Errores errores;
  long afectados = 0;
  // No Confinar call is made, so this is the engine's ordinary path, and one header gives an
  // affected count of 1.
  directa->EjecutarLote(Cabecera("('NP','0001','','','','1','',1,1,1,'1')"), errores, afectados);
  EXPECT_EQ(errores.Count(), 0);
  EXPECT_EQ(afectados, 1);
  const std::string enviado = prueba::LeerBytes(traza);
  EXPECT_NE(enviado.find("INSERT INTO V_MV_CPTE ("), std::string::npos) << enviado;
  // The base-table form must be absent, which shows the statement reached the view as written.
  EXPECT_EQ(enviado.find("INSERT INTO MV_CPTE ("), std::string::npos) << enviado;
}

// What an UPDATE of a view run on its own (EjecutarSentencia) gives: its
// count, or its errors.
std::string Modificar(MotorSqlite& motor, const std::string& sql, std::vector<Valor> valores) {
  // Both stations' results are compared as these strings, so the count, or each error's code and
  // description, must agree exactly.
  try {
    return "afectadas " + std::to_string(motor.EjecutarSentencia(sql, valores));
  } catch (const ErrorDeBase& error) {
    std::string errores;
    for (const ErrorAdo& registro : error.Registros()) {
      errores += std::to_string(registro.NativeError) + " " + registro.Description + "\n";
    }
    return errores;
  }
}

TEST_F(InsercionDirectaTest, LaModificacionDeUnaColumnaDejaLoQueDejaElDisparador) {
  RetocarDisparadores(disparador->Archivo(),
                      {"V_MV_CPTE_modificar_NROCOMPROBANTEASOCIADO", "V_MV_CPTE_modificar_FECHA",
                       "V_MV_CPTE_modificar_IMPORTE", "V_MV_CPTE_modificar_NOMBRE"});
  // Six headers cover the cases below: '0001' under two accounts and under type FA, a number with
  // an apostrophe, one in capitals and a numeric-looking '7'. This lets each marking below hit a
  // single row.
  const std::string pedidos = Cabecera("('NP','0001','','','','1001','',1,1,1,'1')") +
                              Cabecera("('NP','0001','','','','1002','',1,1,1,'1')") +
                              Cabecera("('FA','0001','','','','1001','',1,1,1,'1')") +
                              Cabecera("('NP','O''Brien','','','','1001','',1,1,1,'1')") +
                              Cabecera("('NP','ABC','','','','1','',1,1,1,'1')") +
                              Cabecera("('NP','7','','','','7','',1,1,1,'1')");
  // Both stations load the headers unconfined, through their views, so their starting rows are
  // identical.
  for (MotorSqlite* motor : {directa.get(), disparador.get()}) {
    Errores errores;
    long afectados = 0;
    motor->EjecutarLote(pedidos, errores, afectados);
    ASSERT_EQ(errores.Count(), 0);
  }
  const std::string marcar =
      "UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE IDCOMPROBANTE=? AND CUENTA=? "
      "AND TC='NP'";
  // Each expected count can be checked by hand against the six headers. CUENTA=1001 matches the NP
  // and FA '0001' rows and O'Brien, giving 3. IDCOMPROBANTE='0001' OR CUENTA='7' adds the '7' row
  // to the three '0001' rows, giving 4. 'abc' must find 'ABC'.
  static const struct {
    const char* caso;
    std::string sql;
    std::vector<Valor> valores;
    const char* resultado;  // of both stations
  } casos[] = {
      {"la marca de un pedido", marcar, {Valor("0001"), Valor("1001")}, "afectadas 1"},
      {"otra cuenta del mismo número", marcar, {Valor("0001"), Valor("1002")}, "afectadas 1"},
      {"un apóstrofo en el número", marcar, {Valor("O'Brien"), Valor("1001")}, "afectadas 1"},
      {"otras mayúsculas", marcar, {Valor("abc"), Valor("1")}, "afectadas 1"},
      {"el número como número", marcar, {Valor(7), Valor("7")}, "afectadas 1"},
      {"ningún pedido", marcar, {Valor("9999"), Valor("1")}, "afectadas 0"},
      {"una fecha en la forma de las estaciones",
       "UPDATE V_MV_CPTE SET FECHA=? WHERE IDCOMPROBANTE=? AND TC='NP'",
       {Valor("05/03/2024 10:30"), Valor("0001")},
       "afectadas 2"},
      {"una fecha que no es fecha",
       "UPDATE V_MV_CPTE SET FECHA='mañana' WHERE TC='NP'",
       {},
       "547 CHECK constraint failed: MV_CPTE_FECHA_fecha (sentencia: UPDATE V_MV_CPTE SET "
       "FECHA=...)\n"},
      {"un importe en blanco",
       "UPDATE V_MV_CPTE SET IMPORTE=? WHERE CUENTA=1001",
       {Valor(" ")},
       "afectadas 3"},
      {"un importe que no es número",
       "UPDATE V_MV_CPTE SET IMPORTE='mucho' WHERE CUENTA='1001'",
       {},
       "547 CHECK constraint failed: MV_CPTE_IMPORTE_numero (sentencia: UPDATE V_MV_CPTE SET "
       "IMPORTE=...)\n"},
      {"palabras dentro del texto",
       "UPDATE V_MV_CPTE SET NOMBRE = 'x'' AND CUENTA=''1002' WHERE IDCOMPROBANTE = '0001' AND "
       "CUENTA = -1001.0",
       {},
       "afectadas 0"},
      {"números con signo y decimales, y una cuenta que se lee como texto",
       "UPDATE V_MV_CPTE SET NOMBRE='y' WHERE IDCOMPLEMENTO = +0.0 AND CUENTA = 1001",
       {},
       "afectadas 3"},
      {"otra condición que la igualdad",
       "UPDATE V_MV_CPTE SET NOMBRE='z' WHERE IDCOMPROBANTE='0001' OR CUENTA='7'",
       {},
       "afectadas 4"},
      {"la clave",
       "UPDATE V_MV_CPTE SET CUENTA='1003' WHERE IDCOMPROBANTE='0001' AND TC='FA'",
       {},
       "afectadas 1"},
  };
  const std::filesystem::path traza = carpeta.Ruta() / "traza.sql";
  const std::filesystem::path trazaVista = carpeta.Ruta() / "traza-vista.sql";
  // Each station writes its own trace file during its own call, and tracing is off before the
  // dumps are read.
  for (const auto& caso : casos) {
    ambiente->variables["TOLVANE_TRAZA_SQL"] = traza.string();
    const std::string directo = Modificar(*directa, caso.sql, caso.valores);
    ambiente->variables["TOLVANE_TRAZA_SQL"] = trazaVista.string();
    // Both stations must return the same string. It must also equal the case's expected result, so
    // agreeing on a wrong count still fails.
    EXPECT_EQ(directo, Modificar(*disparador, caso.sql, caso.valores)) << caso.caso;
    ambiente->variables.erase("TOLVANE_TRAZA_SQL");
    EXPECT_EQ(directo, caso.resultado) << caso.caso;
    EXPECT_EQ(Volcado(directa->Archivo()), Volcado(disparador->Archivo())) << caso.caso;
  }
  // The first station wrote the table itself, the second through its view.
  const std::string enviado = prueba::LeerBytes(traza);
  // Searching for "UPDATE MV_CPTE SET" cannot match "UPDATE V_MV_CPTE SET", so these checks find
  // only statements aimed at the table.
  EXPECT_NE(enviado.find("UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO"), std::string::npos);
  EXPECT_NE(enviado.find("UPDATE MV_CPTE SET FECHA"), std::string::npos);
  // disparador's trace must hold no direct update, since its retouched triggers keep every update
  // on the view.
  EXPECT_EQ(prueba::LeerBytes(trazaVista).find("UPDATE MV_CPTE SET"), std::string::npos);

  // A trigger added meanwhile on the table (by another program) counts its
  // rows too: the next marking runs through the view again.
  for (MotorSqlite* motor : {directa.get(), disparador.get()}) {
    // The trigger is added through a separate raw connection, outside the engine, identically on
    // both stations.
    sqlite3* base = nullptr;
    sqlite3_open(motor->Archivo().string().c_str(), &base);
    Ejecutar(base,
             "CREATE TRIGGER otro AFTER UPDATE OF NROCOMPROBANTEASOCIADO ON MV_CPTE BEGIN "
             "UPDATE MV_CPTE SET NOMBRE = 'tocado' WHERE rowid = NEW.rowid; END");
    sqlite3_close(base);
  }
  const std::vector<Valor> otro = {Valor("O'Brien"), Valor("1001")};
  // O'Brien was already marked by an earlier case. The expected count of 2 is the marked row plus
  // the new trigger's update of it. Both stations must report that count and leave NOMBRE as
  // 'tocado' alike.
  const std::string directo = Modificar(*directa, marcar, otro);
  EXPECT_EQ(directo, Modificar(*disparador, marcar, otro));
  EXPECT_EQ(directo, "afectadas 2");
  EXPECT_EQ(Volcado(directa->Archivo()), Volcado(disparador->Archivo()));
}

}  // namespace
}  // namespace tolvane
