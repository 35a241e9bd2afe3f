/*
 * Sets a matrix's shape, zeroing its elements each time, and reports access outside it.
 */
#include <stdexcept>

#include "matrix_routines.h"

namespace matrix {

Matrix::Matrix(int rows, int columns) { Resize(rows, columns); }

void Matrix::Resize(int rows, int columns) {
  if (rows < 0 || columns < 0) throw std::invalid_argument("matrix shape must not be negative");
  rows_ = rows;
  columns_ = columns;
  elements_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0.0f);
}

void Matrix::CheckCorner(int rows, int columns) const {
  // A 0 x 9 corner passes even on a 2 x 2 matrix, as it holds no element to reach.
  if (rows > 0 && columns > 0 && (rows > rows_ || columns > columns_)) OutsideShape();
}

void Matrix::OutsideShape() { throw std::out_of_range("matrix index outside its shape"); }

}  // namespace matrix
