/*
 * Checks that CrearArchivoConsultas writes the fixed-width query catalogue at
 * sesion.consultas.Archivo, and that RegistroConsulta builds one record of it. Each record has
 * four blank-padded fields of 100, 100, 500 and 500 bytes plus CR LF, which makes 1202 bytes, so
 * eleven records give 13222. Results are compared byte for byte with a reviewed fixture, for a new
 * folder, for a file that already has records and after a failed write.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>

#include "PruebaDeInicio.h"
#include "base/ErrorEjecucion.h"
#include "startup/CrearArchivoConsultas.h"

namespace tolvane {
namespace {

class CrearArchivoConsultasTest : public prueba::PruebaDeInicio {
 protected:
  void SetUp() override { sesion.consultas.Archivo = carpetaApp.string() + "\\consultas.qxt"; }

  std::string Catalogo() const { return prueba::LeerBytes(carpetaApp / "consultas.qxt"); }
  static std::string Revisado() {
    return prueba::LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / "startup" /
                             "consultas.qxt");
  }
};

TEST_F(CrearArchivoConsultasTest, UnaCarpetaNuevaRecibeLosOnceRegistros) {
  CrearArchivoConsultas(sesion);
  const std::string catalogo = Catalogo();
  ASSERT_EQ(catalogo.size(), 13222u);
  // Worked first record: 9 + 91 bytes, 14 + 86 bytes, the 24-byte column list plus 476 spaces, an
  // all-blank fourth field, then CR LF.
  const std::string primero = "ARTICULOS" + std::string(91, ' ') + "V_MA_ARTICULOS" +
                              std::string(86, ' ') + "|DESCRIPCION|IDARTICULO|" +
                              std::string(476, ' ') + std::string(500, ' ') + "\r\n";
  ASSERT_EQ(primero.size(), 1202u);
  EXPECT_EQ(catalogo.substr(0, 1202), primero);
  EXPECT_EQ(catalogo, Revisado());
  EXPECT_FALSE(std::filesystem::exists(carpetaApp / "consultas.qxt.nuevo"));
}

TEST_F(CrearArchivoConsultasTest, ConUnArchivoExistenteAgregaTrasElUltimoRegistroCompleto) {
  // Two whole records (2404 bytes) and a 500-byte fragment: the new records start at byte 2404, so
  // the fragment is replaced.
  const std::string anteriores = std::string(1202, 'a') + std::string(1202, 'b');
  prueba::EscribirBytes(carpetaApp / "consultas.qxt", anteriores + std::string(500, 'c'));
  CrearArchivoConsultas(sesion);
  EXPECT_EQ(Catalogo(), anteriores + Revisado()) << "the partial record is overwritten";
}

TEST(RegistroConsulta, CadaCampoSeRecortaSeRellenaOSeCortaEnWindows1252) {
  // Fields are trimmed first, and ó becomes the single byte 0xF3, so "Depósito" fills 8 of its 100
  // bytes. The 602-byte column list keeps only its first 500.
  const std::string titulo = "  Depósito  ";
  const std::string columnas = "  |" + std::string(600, 'C') + "|";
  const std::string registro = RegistroConsulta({titulo, "V_TA_DEPOSITO", columnas});
  ASSERT_EQ(registro.size(), 1202u);
  EXPECT_EQ(registro.substr(0, 100), "Dep\xF3sito" + std::string(92, ' '));
  EXPECT_EQ(registro.substr(100, 100), "V_TA_DEPOSITO" + std::string(87, ' '));
  EXPECT_EQ(registro.substr(200, 500), "|" + std::string(499, 'C'));
  EXPECT_EQ(registro.substr(700, 500), std::string(500, ' '));
  EXPECT_EQ(registro.substr(1200), "\r\n");
}

#ifndef _WIN32  // a process has no file size limit on Windows
// A write that stops halfway (here: the file size limit of the process)
// leaves no catalogue, so the next start writes it whole.
TEST_F(CrearArchivoConsultasTest, UnaEscrituraQueFallaAMitadNoDejaMedioCatalogo) {
  // The file size cap of 5000 bytes is below the 13222 the catalogue needs. SIGXFSZ is ignored so
  // the write fails with an error instead of ending the process. Both are restored before the
  // checks, so the second run can write the whole file.
  rlimit anterior{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
  const auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit corto = anterior;
  corto.rlim_cur = 5000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
  EXPECT_THROW(CrearArchivoConsultas(sesion), ErrorEjecucion);
  setrlimit(RLIMIT_FSIZE, &anterior);
  std::signal(SIGXFSZ, senal);
  EXPECT_FALSE(std::filesystem::exists(carpetaApp / "consultas.qxt"));

  CrearArchivoConsultas(sesion);
  EXPECT_EQ(Catalogo(), Revisado());
}
#endif

}  // namespace
}  // namespace tolvane
