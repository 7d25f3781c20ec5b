#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/PlataformaDePrueba.h"
#include "support/Programa.h"

namespace tolvane::prueba {

inline std::string Envio(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
}

inline std::string Recepcion(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=Recibir;";
}

inline bool Tiene(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

// A station as an administrator meets it: the real program (TOLVANE_PROGRAMA)
// run as a separate process on the suite's drive under `Raiz()` and the
// databases and journal in `Datos()`, which the test's own platform reads
// too (LeerBitacora).
class EstacionEnUso : public PruebaConPlataforma {
 protected:
  EstacionEnUso() {
    ambiente->variables["TOLVANE_DATOS"] = Datos().string();
    std::filesystem::create_directories(carpeta.Ruta() / "proceso");
  }

  std::filesystem::path Raiz() const { return carpeta.Ruta() / "raiz"; }
  std::filesystem::path Datos() const { return carpeta.Ruta() / "datos"; }
  std::filesystem::path Local(const std::string& ruta) const { return Raiz() / ruta; }

  // `extra` adds variables; `envoltura`, when given, is a program and its
  // first words that run the program (a time limit, a resource limit).
  Ejecucion Ejecutar(const std::vector<std::string>& argumentos,
                     const std::map<std::string, std::string>& extra = {},
                     const std::vector<std::string>& envoltura = {}) const {
    std::map<std::string, std::string> variables = {
        {"PATH", "/usr/bin:/bin"},
        {"HOME", carpeta.Ruta().string()},
        {"TOLVANE_RAIZ", Raiz().string()},
        {"TOLVANE_DATOS", Datos().string()},
    };
    for (const auto& [nombre, valor] : extra) variables[nombre] = valor;
    if (envoltura.empty()) {
      return EjecutarPrograma(TOLVANE_PROGRAMA, argumentos, variables, carpeta.Ruta() / "proceso");
    }
    std::vector<std::string> palabras(envoltura.begin() + 1, envoltura.end());
    palabras.push_back(TOLVANE_PROGRAMA);
    palabras.insert(palabras.end(), argumentos.begin(), argumentos.end());
    return EjecutarPrograma(envoltura.front(), palabras, variables, carpeta.Ruta() / "proceso");
  }

  void Generar(const std::string& base, int pedidos, int primerNumero) const {
    const Ejecucion generada =
        Ejecutar({"generar-estacion", "--base", base, "--pedidos", std::to_string(pedidos),
                  "--lineas", "2", "--primer-numero", std::to_string(primerNumero)});
    ASSERT_EQ(generada.codigo, 0) << generada.errores;
  }

  void Guion(const std::string& ruta, const std::string& contenido) const {
    EscribirBytes(Local(ruta), contenido);
    std::filesystem::permissions(Local(ruta), std::filesystem::perms::owner_all);
  }

  // Every file of the suite's drive and of the data folder, but the journal.
  std::map<std::string, std::string> Instantanea() const {
    std::map<std::string, std::string> archivos;
    for (const std::filesystem::path& carpetaRaiz : {Raiz(), Datos()}) {
      if (!std::filesystem::exists(carpetaRaiz)) continue;
      for (const auto& entrada : std::filesystem::recursive_directory_iterator(carpetaRaiz)) {
        if (!entrada.is_regular_file() ||
            entrada.path().filename().string().starts_with("tolvane.jsonl")) {
          continue;
        }
        archivos[entrada.path().string()] = LeerBytes(entrada.path());
      }
    }
    return archivos;
  }

  Ejecucion Estado(const std::string& base, bool json = true,
                   const std::map<std::string, std::string>& extra = {},
                   const std::vector<std::string>& envoltura = {}) const {
    std::vector<std::string> argumentos = {"estado"};
    if (json) argumentos.push_back("--json");
    argumentos.push_back("@Server=;@DbName=" + base + ";@Usuario=vendedor1;");
    return Ejecutar(argumentos, extra, envoltura);
  }
};

}  // namespace tolvane::prueba
