/*
 * Tests Recibir end to end against a fixture station. Each test writes a download script at
 * kDescargar, and sometimes a received file at kRecibido, then runs Recibir(sesion). It then
 * checks the returned state and detail, the counts from Contar and Renglones, and which files are
 * left behind. RecibirPrueba wraps the file checks: the received file, the claimed copy kept while
 * an import is pending, and the RECHAZADOS folder where a refused file lands beside its reason.
 * The cases cover a clean import, files that are not transfer files, bytes left by Windows tools,
 * the TOLVANE_IMPORTAR list, a refused order, missing views, a missing script or file, leftover
 * connection errors and older date formats.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EstacionDePrueba.h"
#include "Guiones.h"
#include "components/conexion/Enlace.h"
#include "os/Codificacion.h"
#include "sync/Recibir.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

// Where the download script leaves its file; most tests write it here directly, so the script only
// has to exit. Every path here goes through Local before it touches the disk.
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
// The script Recibir starts first; EscribirGuion writes both a sh and a cmd version of it.
constexpr const char* kDescargar = "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd";

// Where the import keeps the file it took until it is applied.
constexpr const char* kReclamado = "C:\\RECIBIR\\PEDIDOS\\TOLVANE\\PEDIDOS.IMPORTANDO";
// Folder that Apartados reads; each refused file lands here beside a reason file.
constexpr const char* kRechazados = "C:\\RECIBIR\\PEDIDOS\\RECHAZADOS";

// How many times `parte` stands in `texto`.
int Veces(std::string_view texto, std::string_view parte) {
  // Counts matches that do not overlap, because each search resumes past the previous match:
  // "aaaa" holds "aa" twice, not three times.
  int veces = 0;
  for (std::size_t pos = texto.find(parte); pos != std::string_view::npos;
       pos = texto.find(parte, pos + parte.size())) {
    ++veces;
  }
  return veces;
}

class RecibirPrueba : public prueba::PruebaDeEstacion {
 protected:
  // The setter writes the received file byte for byte; the getter below reads it back unchanged.
  void Recibido(const std::string& bytes) { prueba::EscribirBytes(Local(kRecibido), bytes); }
  std::string Recibido() const { return prueba::LeerBytes(Local(kRecibido)); }
  bool HayRecibido() const { return std::filesystem::exists(Local(kRecibido)); }
  bool HayReclamado() const { return std::filesystem::exists(Local(kReclamado)); }
  // The files set aside, each before its reason ("_MOTIVO.TXT" sorts after
  // ".TXT"): each file's bytes, or its reason's text.
  std::vector<std::string> Apartados() const {
    std::vector<std::filesystem::path> rutas;
    // A folder that does not exist yet yields an empty list rather than an error, so tests can
    // call this before anything was set aside.
    if (std::filesystem::exists(Local(kRechazados))) {
      for (const auto& e : std::filesystem::directory_iterator(Local(kRechazados))) {
        rutas.push_back(e.path());
      }
    }
    // Sorting by path puts PEDIDOS.TXT before its reason file, because '.' sorts before '_'; the
    // tests rely on index 0 being the file and index 1 the reason.
    std::sort(rutas.begin(), rutas.end());
    std::vector<std::string> contenidos;
    for (const auto& ruta : rutas) contenidos.push_back(prueba::LeerBytes(ruta));
    return contenidos;
  }
  void DescargaQueTermina(int codigo) {
    // Writes a script that does nothing but exit with codigo, so Recibir sees whatever file the
    // test already placed; codigo 3 gives "exit 3" and "@exit /b 3".
    const std::string texto = std::to_string(codigo);
    prueba::EscribirGuion(
        kDescargar, {.sh = "#!/bin/sh\nexit " + texto + "\n", .cmd = "@exit /b " + texto + "\n"});
  }
  // Counts the rows of MV_CPTEINSUMOS straight from the table and converts the count with the
  // station's regional settings.
  long Renglones() {
    Recordset rs;
    sesion.Principal().AbrirRecordset("SELECT COUNT(*) AS n FROM MV_CPTEINSUMOS", rs);
    return static_cast<long>(rs.Dato("n").AEntero(sesion.Sistema().regional));
  }
};

TEST_F(RecibirPrueba, ElScriptTraeElArchivoQueSeImportaEnteroYSeBorra) {
  prueba::EscribirBytes(Local("C:\\CENTRAL\\PEDIDOS.TXT"), prueba::Fixture("PEDIDOS_esperado.TXT"));
  // The relative paths assume the script runs in C:\RECIBIR\PEDIDOS, so ../../CENTRAL reaches the
  // fixture copied to C:\CENTRAL.
  prueba::EscribirGuion(kDescargar,
                        {.sh = "#!/bin/sh\nmkdir -p PEDIDOS_AUTO\ncp ../../CENTRAL/PEDIDOS.TXT "
                               "PEDIDOS_AUTO/\n",
                         .cmd = "@echo off\nmkdir PEDIDOS_AUTO 2>nul\n"
                                "copy /y ..\\..\\CENTRAL\\PEDIDOS.TXT PEDIDOS_AUTO\\ >nul\n"});
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  EXPECT_EQ(Contar("TC = 'NP'"), 3);
  EXPECT_EQ(Renglones(), 4);
  // The doubled apostrophes in this query match single ones in the stored values, so the quoting
  // in the file came through intact.
  EXPECT_EQ(Contar("NOMBRE = 'O''Brien, Patricio' AND DOMICILIO = 'Av. D''Annunzio 50'"), 1);
  EXPECT_FALSE(HayRecibido());
}

// A file that is no transfer file is set aside with its reason, so that it
// stops no later import; one the database refuses stays for the next try.
TEST_F(RecibirPrueba, LoQueNoSePuedeImportarNoDejaNadaYElArchivoQuedaOSeAparta) {
  const std::string bueno = prueba::Fixture("PEDIDOS_esperado.TXT");
  // The message names the file and where in it the fault is, so that the
  // administrator looks at the file, not at the database.
  static const struct {
    // nombre labels each failure. bytes becomes the received file. estado and donde are the
    // expected state and a piece the detail must contain. The PNG case is built with an explicit
    // length of 16, so its embedded NULs are kept.
    const char* nombre;
    std::string bytes;
    EstadoTransferencia estado;
    const char* donde;
  } casos[] = {
      {"vacío", "", EstadoTransferencia::kErrorArchivo, "PEDIDOS.TXT"},
      {"solo la línea vacía", "\r\n", EstadoTransferencia::kErrorArchivo, "PEDIDOS.TXT"},
      {"comilla sin cerrar", bueno + "\"INSERT INTO V_MV_CPTE (TC)  VALUES ('NP')\r\n",
       EstadoTransferencia::kErrorArchivo, "línea 9, columna 1"},
      {"bytes NUL", bueno + std::string(8, '\0'), EstadoTransferencia::kErrorArchivo,
       "línea 9, columna 1"},
      {"basura binaria", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
       EstadoTransferencia::kErrorArchivo, "línea 2, columna 1"},
      {"una sentencia que un archivo de pedidos no trae",
       bueno + "\"INSERT INTO NO_EXISTE (A)  VALUES (1)\"\r\n", EstadoTransferencia::kErrorArchivo,
       "PEDIDOS.TXT"},
      {"un texto que no es de pedidos", "Estimado cliente:\r\n\r\nhola y adi\xF3s\r\n",
       EstadoTransferencia::kErrorArchivo, "PEDIDOS.TXT"},
  };
  // A script that exits 0 leaves each case's planted file as the only thing Recibir reads.
  DescargaQueTermina(0);
  for (const auto& caso : casos) {
    Recibido(caso.bytes);
    ultimo = Recibir(sesion);
    EXPECT_EQ(ultimo.estado, caso.estado) << caso.nombre;
    EXPECT_NE(ultimo.detalle.find(caso.donde), std::string::npos)
        << caso.nombre << ": " << ultimo.detalle;
    // "1 = 1" matches every row, so a count of 0 shows nothing from the file was committed, not
    // even the valid statements before the fault.
    EXPECT_EQ(Contar("1 = 1"), 0) << caso.nombre;
    EXPECT_EQ(Renglones(), 0) << caso.nombre;
    EXPECT_FALSE(HayRecibido()) << caso.nombre;
    if (caso.estado == EstadoTransferencia::kErrorArchivo) {
      const std::vector<std::string> apartados = Apartados();
      // Exactly two entries are expected: the file itself and its reason.
      ASSERT_EQ(apartados.size(), 2u) << caso.nombre;
      EXPECT_EQ(apartados[0], caso.bytes) << caso.nombre;
      // Said once, whoever found the fault: the reader or the classification.
      EXPECT_EQ(Veces(apartados[1], "no es un archivo de pedidos"), 1)
          << caso.nombre << ": " << apartados[1];
      EXPECT_EQ(Veces(ultimo.detalle, "no es un archivo de pedidos"), 1)
          << caso.nombre << ": " << ultimo.detalle;
      EXPECT_NE(ultimo.detalle.find("RECHAZADOS"), std::string::npos) << ultimo.detalle;
      // Clears the folder so the next case's Apartados sees only its own two files.
      std::filesystem::remove_all(Local(kRechazados));
    } else {
      EXPECT_EQ(prueba::LeerBytes(Local(kReclamado)), caso.bytes) << caso.nombre;
      std::filesystem::remove(Local(kReclamado));
    }
  }
}

// A Ctrl-Z that "copy /a" appends, and a UTF-8 file marked as such by the
// editor that saved it, import as the file itself does.
TEST_F(RecibirPrueba, LoQueDejanLasHerramientasDeWindowsSeImportaComoElArchivo) {
  const std::string bueno = prueba::Fixture("PEDIDOS_esperado.TXT");
  static const struct {
    const char* nombre;
    std::string bytes;
  } casos[] = {
      {"Ctrl-Z al final", bueno + "\x1A"},
      {"UTF-8 con su marca", "\xEF\xBB\xBF" + Cp1252AUtf8(bueno)},
      {"UTF-8 con su marca y Ctrl-Z", "\xEF\xBB\xBF" + Cp1252AUtf8(bueno) + "\x1A"},
  };
  DescargaQueTermina(0);
  for (const auto& caso : casos) {
    Recibido(caso.bytes);
    ultimo = Recibir(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada)
        << caso.nombre << ": " << ultimo.detalle;
    EXPECT_EQ(Contar("TC = 'NP'"), 3) << caso.nombre;
    EXPECT_EQ(Renglones(), 4) << caso.nombre;
    // Checks that the accented description arrives the same whether the file came as CP1252 or as
    // UTF-8 with its mark, so the UTF-8 text was read back correctly.
    Recordset rs;
    sesion.Principal().AbrirRecordset(
        "SELECT COUNT(*) AS n FROM MV_CPTEINSUMOS WHERE DESCRIPCION = 'Café Especial 1/2 kg'", rs);
    EXPECT_EQ(rs.Dato("n").AEntero(sesion.Sistema().regional), 1) << caso.nombre;
    EXPECT_FALSE(HayRecibido()) << caso.nombre;
    // Child rows go first. Emptying both tables lets each case expect 3 headers and 4 lines again.
    Ejecutar("DELETE FROM MV_CPTEINSUMOS; DELETE FROM MV_CPTE");
  }
}

// A site that sends more than orders names it in TOLVANE_IMPORTAR: what the
// list names runs, and nothing else does.
TEST_F(RecibirPrueba, LaListaPuestaDejaHacerLoQueNombraYNadaMas) {
  // Entries are VERB:VIEW, separated by commas. UPDATE is allowed but DELETE is not, so the file
  // below carries one statement of each.
  ambiente->variables["TOLVANE_IMPORTAR"] =
      "INSERT:V_MV_CPTE,INSERT:V_MV_CPTEINSUMOS,UPDATE:V_MV_CPTE";
  const std::string cambio =
      "\"UPDATE V_MV_CPTE SET NOMBRE = 'Cambiado' WHERE IDCOMPROBANTE = '0001-00000003'\"\r\n";
  DescargaQueTermina(0);
  Recibido(prueba::Fixture("PEDIDOS_esperado.TXT") + cambio +
           "\"DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '0001-00000002'\"\r\n");
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorArchivo);
  EXPECT_NE(ultimo.detalle.find("línea 10"), std::string::npos) << ultimo.detalle;
  EXPECT_NE(ultimo.detalle.find("DELETE en V_MV_CPTE no está permitido"), std::string::npos)
      << ultimo.detalle;
  // A single forbidden statement refuses the whole file, so even the allowed inserts before it are
  // absent.
  EXPECT_EQ(Contar("1 = 1"), 0);

  // Without the DELETE the same file completes, and the update applies to a row inserted earlier
  // in the same file.
  Recibido(prueba::Fixture("PEDIDOS_esperado.TXT") + cambio);
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  EXPECT_EQ(Contar("NOMBRE = 'Cambiado'"), 1);
  EXPECT_EQ(Renglones(), 4);
}

// An order the database refuses is set aside with the reason; the others go
// in. Once the cause is gone, the file set aside goes in as a received file.
TEST_F(RecibirPrueba, UnPedidoRechazadoSeApartaYTrasCorregirLaCausaEntraUnaVez) {
  Recibido(prueba::Fixture("PEDIDOS_esperado.TXT"));
  DescargaQueTermina(0);
  // The trigger aborts only inserts whose CUENTA is 1003. That refuses one order while the other
  // two commit, which gives kParcial.
  Ejecutar(
      "CREATE TRIGGER cuenta_bloqueada BEFORE INSERT ON MV_CPTE WHEN NEW.CUENTA = '1003' "
      "BEGIN SELECT RAISE(ABORT, 'la cuenta 1003 está bloqueada'); END");
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kParcial);
  EXPECT_NE(ultimo.detalle.find("bloqueada"), std::string::npos) << ultimo.detalle;
  EXPECT_EQ(Contar("1 = 1"), 2);
  EXPECT_EQ(Contar("CUENTA = '1003'"), 0);
  EXPECT_FALSE(HayReclamado());
  EXPECT_FALSE(HayRecibido());
  const std::vector<std::string> apartados = Apartados();
  ASSERT_EQ(apartados.size(), 2u);
  // The set-aside file holds only the refused order '0001-00000003', not the ones that went in.
  // Its reason names the blocked account.
  EXPECT_NE(apartados[0].find("'0001-00000003'"), std::string::npos) << apartados[0];
  EXPECT_EQ(apartados[0].find("'0001-00000001'"), std::string::npos) << apartados[0];
  EXPECT_NE(apartados[1].find("1003"), std::string::npos) << apartados[1];

  Ejecutar("DROP TRIGGER cuenta_bloqueada");
  // Feeding the set-aside file back as a received file adds just the missing order: 3 headers in
  // total. The 4 lines show its lines came with it.
  Recibido(apartados[0]);
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  EXPECT_EQ(Contar("1 = 1"), 3);
  EXPECT_EQ(Renglones(), 4);
  EXPECT_FALSE(HayReclamado());
}

TEST_F(RecibirPrueba, UnaEstacionSinLasVistasNoImportaNada) {
  // Without this view the import fails at the first line statement. The headers inserted before it
  // must be rolled back.
  Ejecutar("DROP VIEW V_MV_CPTEINSUMOS");
  Recibido(prueba::Fixture("PEDIDOS_esperado.TXT"));
  DescargaQueTermina(0);
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorBaseDatos);
  EXPECT_NE(ultimo.detalle.find("V_MV_CPTEINSUMOS"), std::string::npos) << ultimo.detalle;
  EXPECT_EQ(Contar("1 = 1"), 0) << "the headers before the first line were rolled back";
  // The claimed copy stays for the next run to retry.
  EXPECT_TRUE(HayReclamado());
  // The file that waits goes first; the next download waits for the run
  // after it, and cannot replace it.
  Recibido("de la descarga siguiente");
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kErrorBaseDatos);
  EXPECT_NE(ultimo.detalle.find("Se retomó"), std::string::npos) << ultimo.detalle;
  EXPECT_EQ(Recibido(), "de la descarga siguiente");
}

TEST_F(RecibirPrueba, SinArchivoTrasElScriptNoSeImportaNada) {
  static const struct {
    int codigo;
    const char* enElDetalle;
  } casos[] = {{0, "No se recibió"}, {3, "código 3"}};
  for (const auto& caso : casos) {
    DescargaQueTermina(caso.codigo);
    ultimo = Recibir(sesion);
    EXPECT_EQ(ultimo.estado, EstadoTransferencia::kSinArchivo) << caso.codigo;
    EXPECT_NE(ultimo.detalle.find(caso.enElDetalle), std::string::npos) << ultimo.detalle;
  }
}

// No script is written here. Recibir stops before reading: no rows, the received file stays, and
// the fixture's eventos counter stays at 0.
TEST_F(RecibirPrueba, SinScriptNoSeLeeNiSeBorraNada) {
  Recibido(prueba::Fixture("PEDIDOS_esperado.TXT"));
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kScriptNoIniciado);
  EXPECT_EQ(Contar("1 = 1"), 0);
  EXPECT_TRUE(HayRecibido());
  EXPECT_EQ(eventos->veces, 0);
}

TEST_F(RecibirPrueba, LosErroresDeUnaLlamadaAnteriorNoCuentan) {
  // This failed statement leaves errors on the connection. Recibir must still complete, so it must
  // not treat errors already present as its own.
  sesion.Principal().Ejecutar("INSERT INTO NO_EXISTE (A) VALUES (1)");
  ASSERT_GT(sesion.Principal().conexion().Errors().Count(), 0);
  Recibido(prueba::Fixture("PEDIDOS_esperado.TXT"));
  DescargaQueTermina(0);
  ultimo = Recibir(sesion);
  EXPECT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  EXPECT_FALSE(HayRecibido());
}

TEST_F(RecibirPrueba, LeeLasFechasDeLaTransferenciaYLasCortasDeEstacionesAnteriores) {
  static const struct {
    const char* escrita;
    FechaHora leida;
  } casos[] = {
      {"20240305", {2024, 3, 5, 0, 0, 0}},
      {"20240305 18:30:00", {2024, 3, 5, 18, 30, 0}},
      {"05/03/2024", {2024, 3, 5, 0, 0, 0}},
      {"05/03/2024 18:30", {2024, 3, 5, 18, 30, 0}},
      {"05/03/2024 18:30:15", {2024, 3, 5, 18, 30, 15}},
      {"2024-03-05 18:30:15", {2024, 3, 5, 18, 30, 15}},
  };
  // The file opens with an empty line before its statements, as the other files in these tests do.
  std::string archivo = "\r\n";
  int numero = 0;
  for (const auto& caso : casos) {
    // Each row gets IDCOMPROBANTE 1 to 6, so it can be found again below in the same order.
    archivo += "\"INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,FECHA,CUENTA)  VALUES ('NP','" +
               std::to_string(++numero) + "','" + caso.escrita + "','1')\"\r\n";
  }
  Recibido(archivo);
  DescargaQueTermina(0);
  ultimo = Recibir(sesion);
  ASSERT_EQ(ultimo.estado, EstadoTransferencia::kCompletada) << ultimo.detalle;
  numero = 0;
  for (const auto& caso : casos) {
    Recordset rs;
    sesion.Principal().AbrirRecordset(
        "SELECT FECHA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '" + std::to_string(++numero) + "'", rs);
    ASSERT_FALSE(rs.Eof()) << caso.escrita;
    // The type check fails if a date was kept as the text it arrived as.
    ASSERT_EQ(rs.Dato("FECHA").TipoDato(), Valor::Tipo::kFecha) << caso.escrita;
    EXPECT_EQ(rs.Dato("FECHA").Fecha(), caso.leida) << caso.escrita;
  }
}

}  // namespace
}  // namespace tolvane
