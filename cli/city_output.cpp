#include "city_output.h"

#include "output_buffer.h"

void WriteCityResult(const CCorruptionRecord& record, bool bJson, OutputBuffer& output) {
    output.Append(bJson ? "{\"total\":" : "total ");
    output.AppendInt(record.m_nTotalCorruption);
    output.Append(bJson ? ",\"distance\":" : " %, distance ");
    output.AppendInt(record.m_nDistanceCorruption);
    output.Append(bJson ? ",\"cities\":" : " %, cities ");
    output.AppendInt(record.m_nCityCorruption);
    output.Append(bJson ? "}\n" : " %\n");
}
