// table_order.h -- a compile-time check that a table indexed by an enumeration lists it in order
#pragma once

#include <cstddef>

// True when the table has one row per member, 0 to count - 1, each at its own index:
// a reordered or missing row then fails a static_assert instead of calling the wrong rule.
template <typename Row, std::size_t N>
constexpr bool RowsInEnumOrder(const Row (&rows)[N], int Row::*key, int count)
{
    if (static_cast<int>(N) != count)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].*key != static_cast<int>(i))
            return false;
    return true;
}
