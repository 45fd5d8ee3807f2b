#pragma once
// The integer points, sizes and rectangles of the utility and drawing layers
// meet the geometry library only through their layout: whole-number fields x
// and y, cx and cy, or left, top, right and bottom. Naming those types here would make the library
// link against the layers, so every type with that layout converts.

#include <concepts>
#include <type_traits>

namespace MJGeometry
{

template <class T>
concept MJIntegerPointLayout = std::default_initializable<T> && requires(T p)
{
    requires std::is_integral_v<std::remove_cvref_t<decltype(p.x)>>;
    requires std::is_integral_v<std::remove_cvref_t<decltype(p.y)>>;
};

template <class T>
concept MJIntegerSizeLayout = std::default_initializable<T> && requires(T s)
{
    requires std::is_integral_v<std::remove_cvref_t<decltype(s.cx)>>;
    requires std::is_integral_v<std::remove_cvref_t<decltype(s.cy)>>;
};

template <class T>
concept MJIntegerRectLayout = std::default_initializable<T> && requires(T r)
{
    requires std::is_integral_v<std::remove_cvref_t<decltype(r.left)>>;
    requires std::is_integral_v<std::remove_cvref_t<decltype(r.top)>>;
    requires std::is_integral_v<std::remove_cvref_t<decltype(r.right)>>;
    requires std::is_integral_v<std::remove_cvref_t<decltype(r.bottom)>>;
};

} // namespace MJGeometry
