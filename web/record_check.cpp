// The page's own computation, reachable from outside the page, so that a test can compare
// it with the desktop build's over many records without typing each one. Fields travel
// in the order of the record's field table, which names them.
#include <emscripten.h>

#include <array>

#include "model/corruption_computation.h"
#include "model/record_fields.h"

namespace {

std::array<int, kRecordFields.size()> g_fields;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int varnelle_field_count() {
    return static_cast<int>(kRecordFields.size());
}

EMSCRIPTEN_KEEPALIVE const char* varnelle_field_name(int nField) {
    return kRecordFields[static_cast<std::size_t>(nField)].name.data();
}

EMSCRIPTEN_KEEPALIVE int varnelle_field_name_length(int nField) {
    return static_cast<int>(kRecordFields[static_cast<std::size_t>(nField)].name.size());
}

// What a front end accepts for the field: its FieldKind and its range.
EMSCRIPTEN_KEEPALIVE int varnelle_field_kind(int nField) {
    return static_cast<int>(kRecordFields[static_cast<std::size_t>(nField)].kind);
}

EMSCRIPTEN_KEEPALIVE int varnelle_field_min(int nField) {
    return kRecordFields[static_cast<std::size_t>(nField)].range.nMin;
}

EMSCRIPTEN_KEEPALIVE int varnelle_field_max(int nField) {
    return kRecordFields[static_cast<std::size_t>(nField)].range.nMax;
}

// Where the fields of the record to calculate go, and where its results come back.
EMSCRIPTEN_KEEPALIVE int* varnelle_check_fields() {
    return g_fields.data();
}

EMSCRIPTEN_KEEPALIVE void varnelle_check_calculate() {
    CCorruptionRecord record;
    for (std::size_t i = 0; i < kRecordFields.size(); ++i)
        record.*kRecordFields[i].member = g_fields[i];
    Calculate(record);
    for (std::size_t i = 0; i < kRecordFields.size(); ++i)
        g_fields[i] = record.*kRecordFields[i].member;
}
}
