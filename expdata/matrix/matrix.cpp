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

int Matrix::Offset(int i, int j) const {
  if (i < 1 || i > rows_ || j < 1 || j > columns_) throw std::out_of_range("matrix index outside its shape");
  return (i - 1) * columns_ + (j - 1);
}

float& Matrix::operator()(int i, int j) { return elements_[static_cast<std::size_t>(Offset(i, j))]; }

float Matrix::operator()(int i, int j) const { return elements_[static_cast<std::size_t>(Offset(i, j))]; }

}  // namespace matrix
