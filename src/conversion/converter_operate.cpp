/*
 * Defines the shared path, which is empty until setConverterPath runs.
 */
#include "conversion/converter_operate.h"

QString QConverterOperate::m_converterPath;
