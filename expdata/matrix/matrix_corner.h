// The used corner of a matrix, checked against its shape once: the routines' innermost loops then
// reach each element without a check of its own.
#pragma once
#include <cstddef>
#include <type_traits>

#include "matrix_routines.h"

namespace matrix {

template <class Element>  // float, or const float for a matrix that is only read
class Corner {
 public:
  using Shape = std::conditional_t<std::is_const_v<Element>, const Matrix, Matrix>;

  // The rows x columns corner of a; throws std::out_of_range, as an element outside the shape
  // would, where the corner does not fit. An empty corner fits any matrix.
  Corner(Shape& a, int rows, int columns) : elements_(a.data()), columns_(a.columns()) {
    a.CheckCorner(rows, columns);
  }

  Element& operator()(int i, int j) const {
    return elements_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(columns_) +
                     static_cast<std::size_t>(j - 1)];
  }

 private:
  Element* elements_;
  int columns_;
};

template <class M>
Corner(M&, int, int) -> Corner<std::conditional_t<std::is_const_v<M>, const float, float>>;

}  // namespace matrix
