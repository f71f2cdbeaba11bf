// The plain hosts made of the C structs of numlet/numlet_c.h, for the C
// functions and their tests; a struct's code page is the caller's to apply.
// Apart from PlainHosts.h, so that a C++ host does not get the C header and
// what it includes.
#ifndef NUMLET_HOSTS_CSTRUCTHOSTS_H
#define NUMLET_HOSTS_CSTRUCTHOSTS_H

#include "hosts/PlainHosts.h"
#include "numlet/numlet_c.h"

namespace numlet::hosts {

// The C fields in the order of the C++ struct's fields (CStructHostsTest
// checks that each answers its own getter).
inline FormatSettings FromC(const numlet_format_settings& s)
{
    return {s.representation, s.precision, s.digits, s.trim_zeros != 0,
            s.always_exponent != 0, s.engineering != 0, s.significant_digits != 0,
            s.field_width != 0, s.whole_number != 0};
}

inline NameSettings<> FromC(const numlet_name_options& o)
{
    return {o.shortening_enabled != 0, o.always_hide_middle != 0, o.ellipsis_at_start,
            o.by_segments != 0, o.has_prefix != 0, o.has_suffix != 0, o.prefix_count,
            o.suffix_count, o.prefix_separators, o.suffix_separators};
}

inline ObjectPieces<> FromC(const numlet_object& o)
{
    return {o.name, o.level1_name, o.level2_name, o.level3_name, o.parent_name,
            o.alternative_name, o.owner_name, o.suffix, o.has_levels != 0,
            o.owner_first != 0, o.prefer_alternative != 0};
}

} // namespace numlet::hosts

#endif
