#pragma once

#include <cstdint>
#include <string>

#include "base/Moneda.h"

namespace tolvane {

// The suite's general settings, loaded once at start-up from the
// configuration table by CargarConfiguracion. Each member holds the key of
// the same name; the background and letter colours (keys "CFondo" and
// "CLetra") go to the start-up's values, ValoresDeInicio::ColorFondo and
// ColorLetra.
struct ConfiguracionSistema {
  bool MostrarStockenConsultas = false;
  std::string TituloClientes;
  std::string TituloProveedores;
  bool ExigeClaveConsultaLikeArticulos = false;  // "EXIGECLAVECONSULTALIKEARTICULOS"
  bool UsaConsultaLike = false;
  std::string CantidadDecimales;  // as read; "CantidadDecimalesVentas" in the sales programs
  bool SS_Confidencialidad = false;
  bool UsaMultilesMonedas = false;
  bool UsaFacturaProforma = false;  // the user's VerProforma may override it
  bool UsaCCosto = false;           // "USACCOSTO"
  bool Usa_Stk_Stock_UdKg = false;  // "USA_STK_STOCK_UDKG"
  std::string UnidadDeMedida_M3;
  std::string UnidadDeMedida_BL;
  std::string UnidadDeMedida_KG;
  std::int16_t Periodo = 0;
  bool RazonSocialPorUneg = false;
  bool ValidaCodigoBarra = false;
  bool ModuloOrdenDeTrabajo = false;
  bool V_ModificaCPrecio = false;
  bool C_ModificaCPrecio = false;
  bool Maderera = false;
  std::string Mad_Tiras;
  std::string Mad_P2;
  std::string Mad_ML;
  std::string Mad_M2;
  std::string Mad_Hojas;
  std::string Mad_ML_P2;
  std::string Mad_M2_P2;
  std::string Mad_ML_M2;
  std::string CuentaCtroDist;
  Moneda MaxDto;
  Moneda MaxDtoProforma;
  bool PideClave_StockNeg = false;
  bool PideClave_MarkUpBase = false;
  bool PideClave_LimiteCredito = false;
  bool SS_BloqueoActivo = false;
  bool UtilizarFechaDia = false;
  bool AsignacionAutomaticaDeLoteING = false;
  std::int16_t CondIvaEmpresa = 0;  // "CONDIVAEMPRESA", else "CONDIVA", else 1
  std::string Top_Default;

  // The task file in the application folder.
  std::string ArchivoTareas;
  // Business unit of the signed-in user; "   1" when the user has none.
  std::string UnidadNegocio;
};

}  // namespace tolvane
