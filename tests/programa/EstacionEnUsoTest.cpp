// The program as an administrator meets it on a station: the run journal
// after exports, imports and failures, `estado` on the embedded database and
// through ODBC, the preview of a transfer, --quiet and --version. Real
// processes on real station files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EstacionEnUso.h"
#include "app/programa/Bitacora.h"
#include "app/programa/LecturaBitacora.h"
#include "support/PlataformaDePrueba.h"
#include "support/Programa.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using prueba::Ejecucion;
using prueba::Envio;
using prueba::EstacionEnUso;
using prueba::Recepcion;
using prueba::Tiene;

constexpr const char* kCopiarAlCentro =
    "#!/bin/sh\nmkdir -p ../CENTRAL\ncp PEDIDOS.TXT ../CENTRAL/PEDIDOS.TXT\n";
constexpr const char* kSubidaFallida = "#!/bin/sh\nexit 3\n";
// A download that leaves a trace: a preview must not run it.
constexpr const char* kDescarga = "#!/bin/sh\ntouch descargado\n";

TEST_F(EstacionEnUso, LaBitacoraCuentaCadaEjecucion) {
  Generar("A", 3, 1);
  Guion("c/PEDIDOS_AUTO/Subir.cmd",
        "#!/bin/sh\nmkdir -p ../RECIBIR/PEDIDOS/PEDIDOS_AUTO\n"
        "cp PEDIDOS.TXT ../RECIBIR/PEDIDOS/PEDIDOS_AUTO/\ncp PEDIDOS.TXT ../copia.txt\n");
  Guion("c/RECIBIR/PEDIDOS/Descargar.cmd", "#!/bin/sh\nexit 0\n");
  Generar("B", 1, 500);

  ASSERT_EQ(Ejecutar({Envio("A")}).codigo, 0);
  ASSERT_EQ(Ejecutar({Recepcion("B")}).codigo, 0);
  // The same file again: everything held already.
  fs::copy_file(Local("c/copia.txt"), Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT"));
  ASSERT_EQ(Ejecutar({Recepcion("B")}).codigo, 0);
  Generar("A", 1, 50);
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  ASSERT_EQ(Ejecutar({Envio("A")}).codigo, 9);
  const Ejecucion sinBase =
      Ejecutar({"@Server=;@DbName=;@Password=secreto-123;@ParametroAdicional=ENVIAR;"});
  ASSERT_EQ(sinBase.codigo, 4);
  ASSERT_EQ(Ejecutar({"crear-estacion", "--base", "C"}).codigo, 0);

  const std::vector<RegistroDeEjecucion> r = LeerBitacora(Os());
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r[8].operacion, "crear-estacion");
  EXPECT_EQ(r[8].base, "C");
  EXPECT_EQ(r[8].codigo, 0);
  EXPECT_EQ(r[0].operacion, "generar-estacion");
  EXPECT_EQ(r[2].operacion, "enviar");
  EXPECT_EQ(r[2].base, "A");
  EXPECT_EQ(r[2].pedidos, 3);
  EXPECT_EQ(r[2].renglones, 6);
  EXPECT_EQ(r[2].bytes, static_cast<long long>(fs::file_size(Local("c/copia.txt"))));
  EXPECT_EQ(r[2].archivo, "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT");
  EXPECT_EQ(r[2].script, "C:\\PEDIDOS_AUTO\\Subir.cmd");
  EXPECT_EQ(r[2].codigoScript, 0);
  EXPECT_EQ(r[2].codigo, 0);
  EXPECT_EQ(r[2].mensaje, "Se enviaron 3 pedidos con 6 renglones.");
  EXPECT_LE(r[2].inicio, r[2].fin);

  EXPECT_EQ(r[3].operacion, "recibir");
  EXPECT_EQ(r[3].base, "B");
  EXPECT_EQ(r[3].pedidos, 3);
  EXPECT_EQ(r[3].renglones, 6);
  EXPECT_EQ(r[3].omitidos, 0);
  EXPECT_EQ(r[3].bytes, r[2].bytes);
  EXPECT_EQ(r[4].pedidos, 0);
  EXPECT_EQ(r[4].omitidos, 3);
  EXPECT_EQ(r[4].codigo, 0);

  EXPECT_EQ(r[6].operacion, "enviar");
  EXPECT_EQ(r[6].codigo, 9);
  EXPECT_EQ(r[6].codigoScript, 3);
  EXPECT_EQ(r[6].pedidos, 1);
  EXPECT_TRUE(Tiene(r[6].mensaje, "terminó con el código 3")) << r[6].mensaje;

  EXPECT_EQ(r[7].codigo, 4);
  EXPECT_TRUE(Tiene(r[7].mensaje, "No se pudo conectar")) << r[7].mensaje;
  const std::string bitacora = prueba::LeerBytes(ArchivoDeBitacora(Os()));
  EXPECT_FALSE(Tiene(bitacora, "secreto-123")) << bitacora;
  EXPECT_FALSE(Tiene(sinBase.errores + sinBase.salida, "secreto-123"));
}

TEST_F(EstacionEnUso, BajoSystemdLaEjecucionVaTambienAlErrorEstandar) {
  Generar("A", 1, 1);
  // systemd names the stream of the service's standard error: here the
  // file that receives the program's.
  const fs::path errores = carpeta.Ruta() / "proceso" / "errores.txt";
  prueba::EscribirBytes(errores, "");
  struct stat datos {};
  ASSERT_EQ(::stat(errores.c_str(), &datos), 0);
  const std::string flujo = std::to_string(datos.st_dev) + ":" + std::to_string(datos.st_ino);
  // Pending orders, but no upload script: a failure.
  const Ejecucion diario = Ejecutar({"--quiet", Envio("A")}, {{"JOURNAL_STREAM", flujo}});
  EXPECT_EQ(diario.codigo, 8);
  const std::string linea = LineaDeRegistro(LeerBitacora(Os()).back());
  EXPECT_TRUE(Tiene(diario.errores, "tolvane: " + linea + "\n")) << diario.errores;

  // A program whose standard error goes elsewhere only inherited the
  // variable.
  const Ejecucion otro = Ejecutar({"--quiet", Envio("A")}, {{"JOURNAL_STREAM", "8:1234"}});
  EXPECT_EQ(otro.codigo, 8);
  EXPECT_FALSE(Tiene(otro.errores, "{\"inicio\"")) << otro.errores;
}

TEST_F(EstacionEnUso, ElEstadoDiceLoQueNecesitaUnaPersona) {
  Generar("A", 3, 1);
  Ejecucion estado = Estado("A");
  EXPECT_EQ(estado.codigo, 0) << estado.errores;
  EXPECT_TRUE(Tiene(estado.salida, "\"pedidos_pendientes\":3,\"renglones_pendientes\":6"))
      << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "\"subida_sin_confirmar\":null")) << estado.salida;

  // The upload fails: the orders wait in an unconfirmed file.
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  ASSERT_EQ(Ejecutar({Envio("A")}).codigo, 9);
  estado = Estado("A");
  EXPECT_EQ(estado.codigo, 16 + 1) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "\"pedidos_pendientes\":0")) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida,
                    "\"subida_sin_confirmar\":{\"ruta\":\"C:\\\\PEDIDOS_AUTO\\\\PEDIDOS.TXT\","
                    "\"pedidos\":3,\"renglones\":6"))
      << estado.salida;

  // For more than a day.
  const fs::path marca = Local("c/PEDIDOS_AUTO/TOLVANE/PEDIDOS.PENDIENTE");
  fs::last_write_time(marca, fs::last_write_time(marca) - std::chrono::hours(30));
  EXPECT_EQ(Estado("A").codigo, 16 + 1 + 2);

  // A received file set aside, and one waiting.
  prueba::EscribirBytes(Local("c/RECIBIR/PEDIDOS/RECHAZADOS/PEDIDOS.TXT"), "\r\n\"roto");
  prueba::EscribirBytes(Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT"),
                        prueba::LeerBytes(Local("c/PEDIDOS_AUTO/PEDIDOS.TXT")));
  estado = Estado("A", false);
  EXPECT_EQ(estado.codigo, 16 + 1 + 2 + 4) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida,
                    "Archivo recibido sin importar: «C:\\RECIBIR\\PEDIDOS\\"
                    "PEDIDOS_AUTO\\PEDIDOS.TXT»: 3 pedidos, 6 renglones"))
      << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "Archivos apartados: 1")) << estado.salida;
  // One file set aside: the warning speaks of one file, not of "1 archivos".
  EXPECT_TRUE(Tiene(estado.salida, "RECHAZADOS\\PEDIDOS.TXT»: 0 pedidos, 0 renglones, 7 bytes"))
      << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "ATENCIÓN: 1 archivo recibido o de pedidos rechazados apartado"))
      << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "ATENCIÓN: La última ejecución de enviar")) << estado.salida;

  // The upload goes through: only the file set aside is left.
  Guion("c/PEDIDOS_AUTO/Subir.cmd", "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(Ejecutar({Envio("A")}).codigo, 0);
  EXPECT_EQ(Estado("A").codigo, 16 + 4);
  fs::remove(Local("c/RECIBIR/PEDIDOS/RECHAZADOS/PEDIDOS.TXT"));
  estado = Estado("A", false);
  EXPECT_EQ(estado.codigo, 0) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "Nada requiere atención.")) << estado.salida;

  // A download that brings nothing new is a station's everyday life; one
  // whose script fails is not.
  fs::remove(Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT"));
  Guion("c/RECIBIR/PEDIDOS/Descargar.cmd", "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(Ejecutar({Recepcion("A")}).codigo, 7);
  EXPECT_EQ(Estado("A").codigo, 0);
  Guion("c/RECIBIR/PEDIDOS/Descargar.cmd", "#!/bin/sh\nexit 2\n");
  ASSERT_EQ(Ejecutar({Recepcion("A")}).codigo, 7);
  EXPECT_EQ(Estado("A").codigo, 16 + 1);

  // An import that sets an order aside (exit 11: the database refuses its
  // last line, which comes twice) needs a person; what it set aside counts
  // once, not again for the reason beside it.
  Generar("B", 1, 900);
  const std::string enviado = prueba::LeerBytes(Local("c/PEDIDOS_AUTO/PEDIDOS.TXT"));
  const std::string ultimaLinea = enviado.substr(enviado.rfind("\r\n", enviado.size() - 3) + 2);
  Guion("c/RECIBIR/PEDIDOS/Descargar.cmd", "#!/bin/sh\nexit 0\n");
  prueba::EscribirBytes(Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT"), enviado + ultimaLinea);
  ASSERT_EQ(Ejecutar({Recepcion("B")}).codigo, 11);
  estado = Estado("B", false);
  EXPECT_EQ(estado.codigo, 16 + 1 + 4) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "Archivos apartados: 1")) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "ATENCIÓN: La última ejecución de recibir")) << estado.salida;
  // A file an import claimed and did not finish is the one the next import
  // takes.
  prueba::EscribirBytes(Local("c/RECIBIR/PEDIDOS/TOLVANE/PEDIDOS.IMPORTANDO"), enviado);
  estado = Estado("B", false);
  EXPECT_TRUE(Tiene(estado.salida,
                    "Archivo recibido sin importar: «C:\\RECIBIR\\PEDIDOS\\TOLVANE\\"
                    "PEDIDOS.IMPORTANDO»: 3 pedidos, 6 renglones"))
      << estado.salida;

  // A station that cannot be opened, one that does not exist (and is not
  // made by looking at it), and command lines that name none.
  const Ejecucion sinBase = Ejecutar({"estado", "@Server=;@DbName=;"});
  EXPECT_EQ(sinBase.codigo, 4) << sinBase.errores;
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{"estado", "@Server=;@DbName=OTRA;"},
        std::vector<std::string>{"-n", Envio("OTRA")},
        std::vector<std::string>{"-n", Recepcion("OTRA")}}) {
    const Ejecucion otra = Ejecutar(argumentos);
    EXPECT_EQ(otra.codigo, 4) << otra.errores;
    EXPECT_TRUE(Tiene(otra.errores, "No existe la estación \"OTRA\"")) << otra.errores;
  }
  EXPECT_FALSE(fs::exists(Datos() / "OTRA.db"));
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{"estado"}, std::vector<std::string>{"estado", "--json"},
        std::vector<std::string>{"estado", "@Server=;@DbName=A;", "--jsno"}}) {
    const Ejecucion uso = Ejecutar(argumentos);
    EXPECT_EQ(uso.codigo, 2) << argumentos.back();
    EXPECT_FALSE(uso.errores.empty()) << argumentos.back();
  }
}

TEST_F(EstacionEnUso, ElEstadoPorOdbcDiceLoMismoQueElEmbebido) {
  Generar("A", 4, 1);
  prueba::EscribirBytes(carpeta.Ruta() / "odbc" / "odbcinst.ini",
                        "[SQLite3 estado]\nDriver=" TOLVANE_DRIVER_SQLITE "\n");
  const std::map<std::string, std::string> odbc = {
      {"ODBCSYSINI", (carpeta.Ruta() / "odbc").string()},
      {"TOLVANE_ODBC_DRIVER", "SQLite3 estado"},
  };
  const std::string estacion =
      "@Server=local;@DbName=" + (Datos() / "A.db").string() + ";@Usuario=vendedor1;";
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  ASSERT_EQ(Ejecutar({estacion + "@ParametroAdicional=ENVIAR;"}, odbc).codigo, 9);
  Generar("A", 2, 100);

  const Ejecucion embebido = Estado("A");
  const Ejecucion porOdbc = Ejecutar({"estado", "--json", estacion}, odbc);
  EXPECT_EQ(porOdbc.codigo, 16 + 1) << porOdbc.errores << porOdbc.salida;
  for (const char* parte :
       {"\"pedidos_pendientes\":2,\"renglones_pendientes\":4", "\"pedidos\":4,\"renglones\":8"}) {
    EXPECT_TRUE(Tiene(porOdbc.salida, parte)) << porOdbc.salida;
    EXPECT_TRUE(Tiene(embebido.salida, parte)) << embebido.salida;
  }
  // The failed export through ODBC is the last run of that station.
  EXPECT_TRUE(Tiene(porOdbc.salida, "\"servidor\":\"local\"")) << porOdbc.salida;
  EXPECT_TRUE(Tiene(porOdbc.salida, "\"codigo_script\":3")) << porOdbc.salida;
}

TEST_F(EstacionEnUso, LaVistaPreviaNoCambiaNada) {
  // Station A with an unconfirmed upload and two new orders; station B holds
  // the orders of the first upload.
  Generar("A", 3, 1);
  Generar("B", 1, 900);
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  Guion("c/RECIBIR/PEDIDOS/Descargar.cmd", kDescarga);
  ASSERT_EQ(Ejecutar({Envio("A")}).codigo, 9);
  const std::string primero = prueba::LeerBytes(Local("c/PEDIDOS_AUTO/PEDIDOS.TXT"));
  const fs::path recibido = Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT");
  prueba::EscribirBytes(recibido, primero);
  ASSERT_EQ(Ejecutar({Recepcion("B")}).codigo, 0);
  fs::remove(Local("c/RECIBIR/PEDIDOS/descargado"));
  Generar("A", 2, 100);

  // The export's preview, to standard output and to a file.
  const auto antes = Instantanea();
  const Ejecucion aSalida = Ejecutar({"-n", Envio("A")});
  EXPECT_EQ(aSalida.codigo, 0) << aSalida.errores;
  EXPECT_TRUE(Tiene(aSalida.errores,
                    "Se escribió en la salida estándar el archivo que se "
                    "enviaría: 2 pedidos nuevos con 4 renglones"))
      << aSalida.errores;
  const Ejecucion callada = Ejecutar({"-q", "-n", Envio("A")});
  EXPECT_EQ(callada.codigo, 0);
  EXPECT_EQ(callada.errores, "");
  EXPECT_EQ(callada.salida, aSalida.salida);
  const fs::path vista = carpeta.Ruta() / "vista.txt";
  const Ejecucion aArchivo = Ejecutar({"--simular", "--archivo", vista.string(), Envio("A")});
  EXPECT_EQ(aArchivo.codigo, 0) << aArchivo.errores;
  // Not even when told to write into a transfer folder.
  for (const std::string& ruta : {Local("c/PEDIDOS_AUTO/PEDIDOS.TXT").string(),
                                  Local("c/PEDIDOS_AUTO/../PEDIDOS_AUTO/otro.txt").string(),
                                  Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT").string()}) {
    const Ejecucion adentro = Ejecutar({"-n", "--archivo", ruta, Envio("A")});
    EXPECT_EQ(adentro.codigo, 6) << ruta;
    EXPECT_TRUE(Tiene(adentro.errores, "no escribe en las carpetas de transferencia"))
        << adentro.errores;
  }
  EXPECT_EQ(Instantanea(), antes) << "the export's preview changed a file";
  EXPECT_EQ(prueba::LeerBytes(vista), aSalida.salida);
  EXPECT_TRUE(aSalida.salida.starts_with(primero));

  // What the export then writes is what the preview showed.
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kCopiarAlCentro);
  ASSERT_EQ(Ejecutar({Envio("A")}).codigo, 0);
  const std::string enviado = prueba::LeerBytes(Local("c/CENTRAL/PEDIDOS.TXT"));
  EXPECT_EQ(enviado, aSalida.salida);

  // The import's preview: of the two new orders one would go in and the
  // other would be set aside, because the database refuses one of its
  // statements (its last line once more); three are held.
  const std::string ultimaLinea = enviado.substr(enviado.rfind("\r\n", enviado.size() - 3) + 2);
  prueba::EscribirBytes(recibido, enviado + ultimaLinea);
  const auto antesDeImportar = Instantanea();
  const Ejecucion importacion = Ejecutar({"-n", Recepcion("B")});
  EXPECT_EQ(importacion.codigo, 11) << importacion.salida << importacion.errores;
  EXPECT_TRUE(Tiene(importacion.salida + importacion.errores,
                    "1 pedidos con 2 renglones entrarían, 3 ya están en la base y se omitirían, "
                    "1 pedidos serían rechazados y apartados"))
      << importacion.salida << importacion.errores;
  EXPECT_TRUE(Tiene(importacion.salida + importacion.errores, "rechazado: NP "))
      << importacion.salida << importacion.errores;
  EXPECT_TRUE(Tiene(importacion.salida + importacion.errores, "UNIQUE constraint failed"))
      << importacion.salida << importacion.errores;
  EXPECT_FALSE(fs::exists(Local("c/RECIBIR/PEDIDOS/RECHAZADOS")));
  EXPECT_EQ(Instantanea(), antesDeImportar) << "the import's preview changed a file";

  // A statement no transfer file may hold is refused before the database
  // sees anything, as the import refuses it.
  prueba::EscribirBytes(recibido, enviado + "\"DROP TABLE MV_CPTE\"\r\n");
  const auto conProhibida = Instantanea();
  const Ejecucion prohibida = Ejecutar({"-n", Recepcion("B")});
  EXPECT_EQ(prohibida.codigo, 6) << prohibida.errores;
  EXPECT_TRUE(Tiene(prohibida.errores, "DROP")) << prohibida.errores;
  EXPECT_EQ(Instantanea(), conProhibida);

  prueba::EscribirBytes(recibido, enviado);
  const auto sinRechazo = Instantanea();
  const Ejecucion buena = Ejecutar({"-n", Recepcion("B")});
  EXPECT_EQ(buena.codigo, 0) << buena.errores;
  EXPECT_TRUE(Tiene(buena.salida, "2 pedidos con 4 renglones entrarían")) << buena.salida;
  EXPECT_EQ(Instantanea(), sinRechazo);
  // A file an import claimed and did not finish goes first, in the preview
  // as in the import, and stays where it is.
  fs::create_directories(Local("c/RECIBIR/PEDIDOS/TOLVANE"));
  fs::rename(recibido, Local("c/RECIBIR/PEDIDOS/TOLVANE/PEDIDOS.IMPORTANDO"));
  const auto reclamado = Instantanea();
  const Ejecucion retomada = Ejecutar({"-n", Recepcion("B")});
  EXPECT_EQ(retomada.codigo, 0) << retomada.errores;
  EXPECT_TRUE(Tiene(retomada.salida, "PEDIDOS.IMPORTANDO")) << retomada.salida;
  EXPECT_TRUE(Tiene(retomada.salida, "2 pedidos con 4 renglones entrarían")) << retomada.salida;
  EXPECT_EQ(Instantanea(), reclamado);
  // The import itself does what the preview said.
  ASSERT_EQ(Ejecutar({Recepcion("B")}).codigo, 0);
  const RegistroDeEjecucion ultima = LeerBitacora(Os()).back();
  EXPECT_EQ(ultima.pedidos, 2);
  EXPECT_EQ(ultima.omitidos, 3);

  // The previews are in the journal, marked as such: seven, and the three
  // refused.
  int simuladas = 0;
  for (const RegistroDeEjecucion& r : LeerBitacora(Os())) {
    if (!r.simulacion) continue;
    ++simuladas;
    EXPECT_EQ(r.script, "") << "no script runs in a preview: " << r.mensaje;
  }
  EXPECT_EQ(simuladas, 10);
}

// A long transfer shows how far it has gone when a person watches it on a
// terminal (here the pseudo-terminal of script(1)), and only then.
TEST_F(EstacionEnUso, ElAvanceSoloEnUnaTerminal) {
  Generar("A", 700, 1);
  const std::string comando =
      std::string("'") + TOLVANE_PROGRAMA + "' -n '" + Envio("A") + "' >/dev/null";
  const Ejecucion enTerminal =
      prueba::EjecutarPrograma("/usr/bin/script", {"-qec", comando, "/dev/null"},
                               {{"PATH", "/usr/bin:/bin"},
                                {"HOME", carpeta.Ruta().string()},
                                {"TOLVANE_RAIZ", Raiz().string()},
                                {"TOLVANE_DATOS", Datos().string()}},
                               carpeta.Ruta() / "proceso");
  EXPECT_EQ(enTerminal.codigo, 0) << enTerminal.salida << enTerminal.errores;
  EXPECT_TRUE(Tiene(enTerminal.salida, "\rtolvane: 2100 sentencias escritas\r\n"))
      << enTerminal.salida;

  const Ejecucion sinTerminal = Ejecutar({"-n", Envio("A")});
  EXPECT_EQ(sinTerminal.codigo, 0);
  EXPECT_FALSE(Tiene(sinTerminal.errores, "sentencias escritas")) << sinTerminal.errores;
}

TEST_F(EstacionEnUso, SilencioVersionYUsoDeLaVistaPrevia) {
  Generar("A", 1, 1);
  Guion("c/PEDIDOS_AUTO/Subir.cmd", "#!/bin/sh\nexit 0\n");
  const Ejecucion callado = Ejecutar({"-q", Envio("A")});
  EXPECT_EQ(callado.codigo, 0);
  EXPECT_EQ(callado.salida, "");
  EXPECT_EQ(callado.errores, "");
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  Generar("A", 1, 10);
  const Ejecucion fallido = Ejecutar({"--quiet", Envio("A")});
  EXPECT_EQ(fallido.codigo, 9);
  EXPECT_TRUE(Tiene(fallido.errores, "terminó con el código 3")) << fallido.errores;

  const Ejecucion version = Ejecutar({"--version"});
  EXPECT_EQ(version.codigo, 0);
  EXPECT_EQ(version.salida, "tolvane " TOLVANE_VERSION "\n");

  static const struct {
    std::vector<std::string> argumentos;
    const char* enLosErrores;
  } casos[] = {
      {{"-n", "@Server=;@DbName=A;"}, "--simular necesita una transferencia"},
      {{"--archivo", "x.txt", Envio("A")}, "--archivo va con --simular"},
      {{"-n", "--archivo", "x.txt", Recepcion("A")}, "--archivo va con --simular"},
  };
  for (const auto& caso : casos) {
    const Ejecucion uso = Ejecutar(caso.argumentos);
    EXPECT_EQ(uso.codigo, 2) << caso.enLosErrores;
    EXPECT_TRUE(Tiene(uso.errores, caso.enLosErrores)) << uso.errores;
  }
}

}  // namespace
}  // namespace tolvane
