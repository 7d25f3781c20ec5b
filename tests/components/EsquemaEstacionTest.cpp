/*
 * These tests check the station schema by sending batches straight to a MotorSqlite on a freshly
 * created station, then reading the stored rows back. Orders go in through the views V_MV_CPTE and
 * V_MV_CPTEINSUMOS and are checked in the tables MV_CPTE and MV_CPTEINSUMOS. The tests cover
 * updates and deletes through the views, duplicate keys, the date texts accepted and refused,
 * decimal commas and case-insensitive text comparison. Lote returns only the batch's errors and
 * Leer returns rows as Valor lists. The last test has the host's sqlite3 shell run the same
 * transfer statements on the file.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "components/TransferenciaDePrueba.h"
#include "components/sqlite/MotorSqlite.h"
#include "support/Filas.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using prueba::Filas;

// The station schema, through the statements the program sends.
class EsquemaEstacionTest : public prueba::PruebaConPlataforma {
 protected:
  // The affected-row count is dropped, since these tests check rows by reading them.
  Errores Lote(std::string_view lote) {
    Errores errores;
    long afectados = 0;
    motor->EjecutarLote(lote, errores, afectados);
    return errores;
  }

  Filas Leer(std::string_view sql) { return prueba::LeerFilas(*motor, sql); }

  static std::string Describir(const Errores& errores) {
    std::string texto;
    for (int i = 0; i < errores.Count(); ++i) texto += errores.Item(i).Description + "\n";
    return texto;
  }

  // The shell test calls this again on a file the shell has written and expects its rows, so
  // creating a station that already exists must keep its data.
  static std::unique_ptr<MotorSqlite> Abrir() {
    DatosConexion datos;
    datos.baseDeDatos = "estacion";
    CrearEstacion(Os(), datos.baseDeDatos);
    return std::make_unique<MotorSqlite>(Os(), datos);
  }

  // Built when the fixture is constructed, before the test body runs.
  std::unique_ptr<MotorSqlite> motor = Abrir();
};

TEST_F(EsquemaEstacionTest, LasVistasRecibenElPedidoYSuMarca) {
  prueba::CabeceraDePrueba cabecera;
  prueba::LineaDePrueba linea;
  // One header followed by two lines with sequences 1 and 2, each statement prefixed with CRLF.
  std::string lote = "\r\n" + prueba::InsertarCabecera(cabecera);
  for (const char* secuencia : {"1", "2"}) {
    linea.secuencia = secuencia;
    lote += "\r\n" + prueba::InsertarLinea(linea);
  }
  const Errores errores = Lote(lote);
  ASSERT_EQ(errores.Count(), 0) << Describir(errores);

  EXPECT_EQ(Leer("SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, DOMICILIO, IMPORTE, "
                 "ANULADA, NROCOMPROBANTEASOCIADO FROM MV_CPTE"),
            (Filas{{Valor("NP"), Valor("000100000001X"), Valor(std::int64_t{0}), Valor("100001"),
                    Valor("José Pérez"), Valor("Av. Belgrano 1234, 2º B"), Valor(Moneda{1215000}),
                    Valor(false), Valor::Nulo()}}));
  EXPECT_EQ(Leer("SELECT SECUENCIA, CANTIDAD FROM MV_CPTEINSUMOS ORDER BY SECUENCIA"),
            (Filas{{Valor(std::int64_t{1}), Valor(2.0)}, {Valor(std::int64_t{2}), Valor(2.0)}}));

  // The update through the view sets only the mark; the read below checks that FECHA keeps its
  // value.
  ASSERT_EQ(Lote("\r\n UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE "
                 "IDCOMPROBANTE='000100000001X' AND CUENTA='100001' AND TC='NP'")
                .Count(),
            0);
  EXPECT_EQ(Leer("SELECT NROCOMPROBANTEASOCIADO, FECHA FROM MV_CPTE"),
            (Filas{{Valor("AUTO"), Valor(FechaHora{2024, 3, 5, 10, 30, 0})}}))
      << "the other columns keep their values";

  ASSERT_EQ(Lote("DELETE FROM V_MV_CPTEINSUMOS WHERE SECUENCIA = 2").Count(), 0);
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM MV_CPTEINSUMOS"), (Filas{{Valor(std::int64_t{1})}}));
}

// Each column an UPDATE sets is written as the view stores it, the others
// keep theirs, whether the key changes or not; a statement that fails leaves
// nothing of itself.
TEST_F(EsquemaEstacionTest, UnaModificacionDeLaVistaEscribeLasColumnasQuePone) {
  prueba::CabeceraDePrueba otraCuenta;
  otraCuenta.cuenta = "100002";
  otraCuenta.nombre = "Ana";
  ASSERT_EQ(
      Lote(prueba::InsertarCabecera({}) + "\r\n" + prueba::InsertarCabecera(otraCuenta)).Count(),
      0);
  const auto filas = [&] {
    return Leer(
        "SELECT CUENTA, NOMBRE, FECHA, IMPORTE, NROCOMPROBANTEASOCIADO FROM MV_CPTE ORDER "
        "BY CUENTA");
  };
  const Valor marzo(FechaHora{2024, 3, 5, 10, 30, 0});
  const Valor enero(FechaHora{2024, 1, 5, 0, 0, 0});

  // '20240105' is stored as a date and '' as an amount of zero. Only account 100001 changes.
  ASSERT_EQ(
      Lote("UPDATE V_MV_CPTE SET FECHA = '20240105', IMPORTE = '' WHERE CUENTA = '100001'").Count(),
      0);
  EXPECT_EQ(filas(),
            (Filas{{Valor("100001"), Valor("José Pérez"), enero, Valor(Moneda{0}), Valor::Nulo()},
                   {Valor("100002"), Valor("Ana"), marzo, Valor(Moneda{1215000}), Valor::Nulo()}}));

  // The key changes together with other columns. The row moves under the new account and keeps its
  // date and amount.
  ASSERT_EQ(Lote("UPDATE V_MV_CPTE SET NOMBRE = 'Otro', CUENTA = '100003', "
                 "NROCOMPROBANTEASOCIADO = 'AUTO' WHERE CUENTA = '100001'")
                .Count(),
            0);
  EXPECT_EQ(filas(),
            (Filas{{Valor("100002"), Valor("Ana"), marzo, Valor(Moneda{1215000}), Valor::Nulo()},
                   {Valor("100003"), Valor("Otro"), enero, Valor(Moneda{0}), Valor("AUTO")}}));

  // Moving 100003 onto the existing 100002 fails, and neither the name nor the account it set is
  // kept.
  const Errores errores =
      Lote("UPDATE V_MV_CPTE SET NOMBRE = 'Nadie', CUENTA = '100002' WHERE CUENTA = '100003'");
  ASSERT_EQ(errores.Count(), 1) << Describir(errores);
  EXPECT_EQ(errores.Item(0).NativeError, 2627);
  EXPECT_EQ(filas(),
            (Filas{{Valor("100002"), Valor("Ana"), marzo, Valor(Moneda{1215000}), Valor::Nulo()},
                   {Valor("100003"), Valor("Otro"), enero, Valor(Moneda{0}), Valor("AUTO")}}));
}

TEST_F(EsquemaEstacionTest, UnPedidoImportadoDosVecesFallaPorClaveDuplicada) {
  const std::string lote =
      "\r\n" + prueba::InsertarCabecera({}) + "\r\n" + prueba::InsertarLinea({});
  ASSERT_EQ(Lote(lote).Count(), 0);
  // Both statements fail separately on the repeat, and the header count stays at 1.
  const Errores errores = Lote(lote);
  ASSERT_EQ(errores.Count(), 2) << Describir(errores);
  EXPECT_EQ(errores.Item(0).NativeError, 2627) << Describir(errores);
  EXPECT_EQ(errores.Item(1).NativeError, 2627) << Describir(errores);
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM V_MV_CPTE"), (Filas{{Valor(std::int64_t{1})}}));
}

TEST_F(EsquemaEstacionTest, ElMismoNumeroPuedeSerDeOtraCuentaPeroSusLineasNoSeRepiten) {
  prueba::CabeceraDePrueba otraCuenta;
  otraCuenta.cuenta = "100002";
  prueba::LineaDePrueba lineaDeOtraCuenta;
  lineaDeOtraCuenta.secuencia = "2";
  // The same number under account 100002 is accepted, and so is that account's line with sequence
  // 2.
  ASSERT_EQ(
      Lote(prueba::InsertarCabecera({}) + "\r\n" + prueba::InsertarCabecera(otraCuenta) + "\r\n" +
           prueba::InsertarLinea({}) + "\r\n" + prueba::InsertarLinea(lineaDeOtraCuenta))
          .Count(),
      0);
  // Repeating the first account's line fails as a duplicate.
  const Errores errores = Lote(prueba::InsertarLinea({}));
  ASSERT_EQ(errores.Count(), 1);
  EXPECT_EQ(errores.Item(0).NativeError, 2627);
}

TEST_F(EsquemaEstacionTest, LasFechasSeGuardanEnIso8601) {
  static const struct {
    const char* nombre;
    // Also goes into the failure messages.
    const char* fecha;     // as the INSERT writes it; nullptr for Null
    // Compared as the text CAST(FECHA AS TEXT) gives.
    const char* guardada;  // nullptr when the statement must be refused
  } casos[] = {
      {"ISO", "'2024-03-05 10:30:00'", "2024-03-05 10:30:00"},
      {"ISO sin hora", "'2024-03-05'", "2024-03-05 00:00:00"},
      {"ISO con T", "'2024-03-05T10:30'", "2024-03-05 10:30:00"},
      {"sin separadores", "'20240305 10:30:00'", "2024-03-05 10:30:00"},
      {"sin separadores ni hora", "'20240305'", "2024-03-05 00:00:00"},
      {"corta", "'05/03/2024'", "2024-03-05 00:00:00"},
      {"corta con hora", "'05/03/2024 10:30'", "2024-03-05 10:30:00"},
      {"corta con segundos", "'05/03/2024 10:30:15'", "2024-03-05 10:30:15"},
      {"corta con blancos", "' 05/03/2024 '", "2024-03-05 00:00:00"},
      {"año de dos cifras", "'05/03/24 14:07'", "2024-03-05 14:07:00"},
      {"año de dos cifras del siglo pasado", "'05/03/87'", "1987-03-05 00:00:00"},
      {"29 de febrero bisiesto", "'29/02/2024'", "2024-02-29 00:00:00"},
      {"vacía, como en el servidor", "''", "1900-01-01 00:00:00"},
      {"solo blancos", "'   '", "1900-01-01 00:00:00"},
      {"nula", nullptr, nullptr},
      {"31 de febrero", "'31/02/2024'", nullptr},
      {"29 de febrero no bisiesto", "'29/02/2023'", nullptr},
      {"mes 13", "'2024-13-01'", nullptr},
      {"hora 25", "'05/03/2024 25:00'", nullptr},
      {"día y mes de una cifra", "'5/3/2024'", nullptr},
      {"texto", "'mañana'", nullptr},
      {"número sin comillas", "20240305", "2024-03-05 00:00:00"},
  };
  int numero = 0;
  for (const auto& caso : casos) {
    // Each case gets its own comprobante, so no insert fails as a duplicate of an earlier case.
    const std::string comprobante = std::to_string(++numero);
    const Errores errores =
        Lote("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA) VALUES ('NP', '" +
             comprobante + "', 'C', " + (caso.fecha ? caso.fecha : "NULL") + ")");
    const bool nula = caso.fecha == nullptr;
    // A refused date must give one error whose description names MV_CPTE_FECHA_fecha. A NULL date
    // is stored as Null and is not refused.
    if (caso.guardada == nullptr && !nula) {
      ASSERT_EQ(errores.Count(), 1) << caso.nombre;
      EXPECT_EQ(errores.Item(0).NativeError, 547) << caso.nombre;
      EXPECT_NE(errores.Item(0).Description.find("MV_CPTE_FECHA_fecha"), std::string::npos)
          << caso.nombre << ": " << errores.Item(0).Description;
      continue;
    }
    ASSERT_EQ(errores.Count(), 0) << caso.nombre << ": " << Describir(errores);
    EXPECT_EQ(
        Leer("SELECT CAST(FECHA AS TEXT) FROM MV_CPTE WHERE IDCOMPROBANTE = '" + comprobante + "'"),
        Filas{{nula ? Valor::Nulo() : Valor(caso.guardada)}})
        << caso.nombre;
  }
  // A short date set through the view is converted too, and reading through the view returns it as
  // a FechaHora.
  ASSERT_EQ(Lote("UPDATE V_MV_CPTE SET FECHAESTFIN = '06/03/2024 08:00' WHERE IDCOMPROBANTE = '1'")
                .Count(),
            0);
  EXPECT_EQ(Leer("SELECT FECHAESTFIN FROM V_MV_CPTE WHERE IDCOMPROBANTE = '1'"),
            Filas{{Valor(FechaHora{2024, 3, 6, 8, 0, 0})}});
}

// The log tables convert their date texts the same way. In mv_Asientos, a text that is no date is
// stored as written.
TEST_F(EsquemaEstacionTest, LasTablasDeRegistroGuardanSusFechasEnIso8601) {
  static const struct {
    const char* nombre;
    const char* insertar;
    const char* leer;
    Valor guardada;
  } casos[] = {
      {"registro de accesos",
       "INSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) VALUES "
       "('PC01','JUAN','TOLVANE','','05/03/24 14:07','juan')",
       "SELECT Ingreso FROM Control_Acceso", Valor(FechaHora{2024, 3, 5, 14, 7, 0})},
      {"tabla de errores",
       "INSERT INTO AUX_ERR (Proceso, Fecha, Error) VALUES ('tolvane', '05/03/24 14:07', 2627)",
       "SELECT Fecha FROM AUX_ERR", Valor(FechaHora{2024, 3, 5, 14, 7, 0})},
      {"lo que no es una fecha queda como está",
       "INSERT INTO mv_Asientos (fecha, tc, sucursal, numero, letra, SECUENCIA) VALUES ('ayer', "
       "'NCPE', '1', '1', 'A', 1)",
       "SELECT fecha FROM mv_Asientos", Valor("ayer")},
  };
  for (const auto& caso : casos) {
    const Errores errores = Lote(caso.insertar);
    ASSERT_EQ(errores.Count(), 0) << caso.nombre << ": " << Describir(errores);
    EXPECT_EQ(Leer(caso.leer), Filas{{caso.guardada}}) << caso.nombre;
  }
}

// A quantity with a decimal comma is refused, while "2.5" is stored as the real 2.5. CANTIDADUD
// and IDCOMPLEMENTO come back as the expected row shows.
TEST_F(EsquemaEstacionTest, LosNumerosDeLasVistasSonNumeros) {
  ASSERT_EQ(Lote(prueba::InsertarCabecera({})).Count(), 0);
  prueba::LineaDePrueba coma;
  coma.cantidad = "2,5";
  const Errores errores = Lote(prueba::InsertarLinea(coma));
  ASSERT_EQ(errores.Count(), 1);
  EXPECT_EQ(errores.Item(0).NativeError, 547) << "a quantity with a decimal comma is no number";
  prueba::LineaDePrueba punto;
  punto.cantidad = "2.5";
  ASSERT_EQ(Lote(prueba::InsertarLinea(punto)).Count(), 0);
  EXPECT_EQ(Leer("SELECT CANTIDAD, CANTIDADUD, IDCOMPLEMENTO FROM V_MV_CPTEINSUMOS"),
            (Filas{{Valor(2.5), Valor(2.5), Valor(std::int64_t{0})}}));
}

// 'JUAN' finds the row stored as 'juan'. The leading blanks of UNegocio are kept, and VerProforma
// stored as 1 reads back as true.
TEST_F(EsquemaEstacionTest, LosTextosSeComparanSinDistinguirMayusculas) {
  ASSERT_EQ(
      Lote("INSERT INTO ta_usuarios (Nombre, UNegocio, VerProforma) VALUES ('juan', '   2', 1)")
          .Count(),
      0);
  EXPECT_EQ(Leer("Select * from ta_usuarios  with(nolock)  where Nombre = 'JUAN'"),
            (Filas{{Valor("juan"), Valor::Nulo(), Valor("   2"), Valor(true)}}));
}

#ifndef _WIN32  // the host's sqlite3 shell, run through /bin/sh
// The transfer statements need nothing the plain sqlite3 shell lacks.
TEST_F(EsquemaEstacionTest, ElArchivoDeTransferenciaCorreEnElShellDeSqlite) {
  // The test is skipped when sqlite3 is not on the PATH.
  if (std::system("command -v sqlite3 > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "the sqlite3 shell is not installed";
  }
  const std::filesystem::path archivo = motor->Archivo();
  // The engine is closed first so that the shell has the file to itself.
  motor.reset();
  const std::filesystem::path guion = carpeta.Ruta() / "pedidos.sql";
  // The shell needs a semicolon to end each statement, unlike the batches, which split on CRLF.
  prueba::EscribirBytes(guion, prueba::InsertarCabecera({}) + ";\n" + prueba::InsertarLinea({}) +
                                   ";\nUPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE "
                                   "IDCOMPROBANTE='000100000001X' AND CUENTA='100001' AND "
                                   "TC='NP';\n");
  // -bail stops at the first failing statement, so any statement the shell rejects gives a nonzero
  // exit status.
  const std::string orden = "sqlite3 -bail '" + archivo.string() + "' < '" + guion.string() + "'";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << orden;
  motor = Abrir();
  EXPECT_EQ(Leer("SELECT FECHA, NROCOMPROBANTEASOCIADO FROM V_MV_CPTE"),
            (Filas{{Valor(FechaHora{2024, 3, 5, 10, 30, 0}), Valor("AUTO")}}));
  EXPECT_EQ(Leer("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS"), (Filas{{Valor(std::int64_t{1})}}));
}
#endif

}  // namespace
}  // namespace tolvane
