/*
 * Tests the checks made on a received file before it is imported: the size limit read from
 * TOLVANE_MAX_ARCHIVO, and the statement list from TOLVANE_IMPORTAR, which replaces the default
 * order statements. ComprobarSentenciasRecibidas refuses any statement outside the list and names
 * it by its line. Variables are set through the fixture's ambiente and read back through
 * sesion.Sistema().
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "base/ErrorEjecucion.h"
#include "support/PlataformaDePrueba.h"
#include "sync/SentenciasRecibidas.h"

namespace tolvane {
namespace {

class SentenciasRecibidasPrueba : public prueba::PruebaConPlataforma {};

TEST_F(SentenciasRecibidasPrueba, ElLargoMaximoSeLeeEnBytesConSuSufijo) {
  // The default is 1 << 30 bytes.
  constexpr std::uint64_t kPorDefecto = std::uint64_t{1} << 30;
  EXPECT_EQ(LargoMaximoDeArchivo(sesion.Sistema()), kPorDefecto);
  static const struct {
    const char* valor;
    std::uint64_t largo;
  } casos[] = {
      {"100", 100},        {"2K", 2048},          {" 3m ", std::uint64_t{3} << 20},
      {"1G", kPorDefecto}, {"", kPorDefecto},     {"x", kPorDefecto},
      {"-5", kPorDefecto}, {"1.5M", kPorDefecto}, {"999999999999G", UINT64_MAX},
  };
  for (const auto& caso : casos) {
    ambiente->variables["TOLVANE_MAX_ARCHIVO"] = caso.valor;
    EXPECT_EQ(LargoMaximoDeArchivo(sesion.Sistema()), caso.largo) << caso.valor;
  }
}

TEST_F(SentenciasRecibidasPrueba, LaListaDeImportacionReemplazaLaDeLosPedidos) {
  // The default list permits INSERT on both views, and names match whatever their case.
  EXPECT_TRUE(SentenciasDeImportacion(sesion.Sistema()).Permite(Verbo::kInsert, "v_mv_cpte"));
  EXPECT_TRUE(
      SentenciasDeImportacion(sesion.Sistema()).Permite(Verbo::kInsert, "V_MV_CPTEINSUMOS"));
  ambiente->variables["TOLVANE_IMPORTAR"] = "UPDATE:TA_PRECIOS";
  EXPECT_TRUE(SentenciasDeImportacion(sesion.Sistema()).Permite(Verbo::kUpdate, "ta_precios"));
  // Setting the variable replaces the defaults rather than adding to them, so the insert allowed
  // above is now refused.
  EXPECT_FALSE(SentenciasDeImportacion(sesion.Sistema()).Permite(Verbo::kInsert, "V_MV_CPTE"));
  // An unknown verb makes the whole list fail, with an error naming the variable and the bad
  // entry.
  ambiente->variables["TOLVANE_IMPORTAR"] = "INSERT:V_MV_CPTE,VACUUM:x";
  try {
    SentenciasDeImportacion(sesion.Sistema());
    ADD_FAILURE() << "a list that is not one is refused";
  } catch (const ErrorEjecucion& error) {
    EXPECT_NE(error.Descripcion().find("TOLVANE_IMPORTAR"), std::string::npos);
    EXPECT_NE(error.Descripcion().find("VACUUM:x"), std::string::npos);
  }
}

// A statement that shares the names part of the last one allowed is refused
// all the same when the rest of it is more than literal values.
TEST_F(SentenciasRecibidasPrueba, LoQueSigueALosNombresDeUnaSentenciaPermitidaSeComprueba) {
  const std::string primera = "\"INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE)  VALUES ('NP','1')\"";
  static const struct {
    const char* caso;
    const char* sentencia;
    bool permitida;
  } casos[] = {
      {"otros literales", "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE)  VALUES ('NP', -2.5)", true},
      {"una llamada", "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE)  VALUES ('NP', abs(1))", false},
      {"una subconsulta",
       "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE)  VALUES ('NP', (SELECT 1 FROM MV_CPTE))", false},
      {"otra sentencia detrás",
       "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE)  VALUES ('NP','2'); DROP TABLE MV_CPTE", false},
      {"un comentario sin cerrar", "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE)  VALUES ('NP','2') /*",
       false},
      {"otra tabla", "INSERT INTO V_MV_CPTEX (TC,IDCOMPROBANTE)  VALUES ('NP','2')", false},
      {"un SELECT",
       "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE)  SELECT 'NP', name FROM sqlite_master", false},
  };
  for (const auto& caso : casos) {
    bool permitida = true;
    try {
      ComprobarSentenciasRecibidas("\r\n" + primera + "\r\n\"" + caso.sentencia + "\"\r\n",
                                   SentenciasPermitidas());
    } catch (const ErrorEjecucion& error) {
      permitida = false;
      EXPECT_NE(error.Descripcion().find("la línea 3"), std::string::npos) << error.Descripcion();
    }
    EXPECT_EQ(permitida, caso.permitida) << caso.caso;
  }
}

// Each statement is refused by its line, with at most 200 characters of it.
TEST_F(SentenciasRecibidasPrueba, UnaSentenciaRechazadaSeNombraPorSuLinea) {
  // 1000 characters force the quoted statement to be cut. The checks below show it is cut at
  // exactly 200 characters, followed by an ellipsis.
  const std::string larga = "DROP TABLE " + std::string(1000, 'x');
  try {
    ComprobarSentenciasRecibidas(
        "\r\n\"INSERT INTO V_MV_CPTE (TC)  VALUES ('NP')\"\r\n\"" + larga + "\"\r\n",
        SentenciasPermitidas());
    ADD_FAILURE() << "DROP is refused";
  } catch (const ErrorEjecucion& error) {
    EXPECT_NE(error.Descripcion().find("la línea 3"), std::string::npos) << error.Descripcion();
    EXPECT_NE(error.Descripcion().find("DROP no está permitido"), std::string::npos);
    EXPECT_NE(error.Descripcion().find(larga.substr(0, 200) + "…"), std::string::npos);
    EXPECT_EQ(error.Descripcion().find(larga.substr(0, 201)), std::string::npos);
  }
}

}  // namespace
}  // namespace tolvane
