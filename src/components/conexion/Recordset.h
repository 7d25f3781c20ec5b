#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Valor.h"
#include "components/conexion/Motor.h"

namespace tolvane {

class Recordset;

// One field of the current row.
class Campo {
 public:
  const std::string& Name() const noexcept { return nombre_; }
  const Valor& Value() const;
  // Sets the field of the row being edited (AddNew, or the current row of an
  // updatable recordset); Update() saves it.
  Campo& operator=(Valor valor);
  operator const Valor&() const { return Value(); }

 private:
  friend class Recordset;
  Campo(Recordset* rs, std::size_t indice, std::string nombre)
      : rs_(rs), indice_(indice), nombre_(std::move(nombre)) {}
  Recordset* rs_;
  std::size_t indice_;
  std::string nombre_;
};

// A recordset as the suite uses ADO's: forward-only reading with Bof/Eof,
// fields by name without regard to case, and for updatable opens AddNew and
// Update on a single table.
class Recordset {
 public:
  // ADO's cursor and lock types, as callers pass them.
  static constexpr int kCursorSoloAvance = 0;
  static constexpr int kCursorDinamico = 2;
  static constexpr int kBloqueoSoloLectura = 1;
  static constexpr int kBloqueoOptimista = 3;

  Recordset() = default;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;
  Recordset(Recordset&&) = default;
  Recordset& operator=(Recordset&&) = default;

  // Opens (or reopens: an open recordset is closed first) on the result of
  // `sql` through `motor`, with `parametros` bound to its "?" markers. Raises
  // ErrorEjecucion when the query fails; the recordset is then closed.
  void Open(std::shared_ptr<Motor> motor, std::string_view sql, bool actualizable,
            std::span<const tolvane::Valor> parametros = {});
  void Close() noexcept;
  bool Abierto() const noexcept { return abierto_; }

  // ADO: Bof is true before the first row, and both are true when the result
  // has no rows. Reading either on a closed recordset raises error 3704.
  bool Bof() const;
  bool Eof() const;
  void MoveFirst();
  void MoveNext();

  // Raises 3265 for an unknown name, 3021 when there is no current row.
  Campo Fields(std::string_view nombre);
  const tolvane::Valor& Dato(std::string_view nombre) const;
  // The same by the field's position (Indice), for a caller that reads many
  // rows: the name is looked up once.
  std::size_t Indice(std::string_view nombre) const;
  const tolvane::Valor& Dato(std::size_t indice) const;
  const std::vector<std::string>& Columnas() const noexcept { return columnas_; }

  // Starts a new row: every field Null until assigned.
  void AddNew();
  // Saves the new row, or the changed fields of the current row. Raises
  // ErrorEjecucion when the database refuses it; nothing is saved then.
  void Update();

 private:
  friend class Campo;
  enum class Edicion { kNinguna, kModificando, kAgregando };

  void Avanzar();
  void ExigirAbierto() const;
  void ExigirFilaActual() const;
  void Asignar(std::size_t indice, tolvane::Valor valor);

  std::shared_ptr<Motor> motor_;
  std::unique_ptr<Cursor> cursor_;
  std::string sql_;
  std::vector<tolvane::Valor> parametros_;
  bool actualizable_ = false;
  bool abierto_ = false;
  std::vector<std::string> columnas_;
  std::vector<tolvane::Valor> fila_;
  std::vector<tolvane::Valor> siguiente_;  // the row being read, kept for its room
  std::vector<tolvane::Valor> original_;   // the row as read, for Update
  std::vector<bool> modificados_;
  std::size_t posicion_ = 0;  // 1-based row number; 0 before the first
  bool bof_ = true;
  bool eof_ = true;
  Edicion edicion_ = Edicion::kNinguna;
};

}  // namespace tolvane
