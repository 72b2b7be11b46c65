// The output folder of every conversion: one value for the process, written by the
// output panel and read by the rows whenever they name an output.
#pragma once

#include <QString>

class QConverterOperate
{
public:
    QConverterOperate() = delete;

    static void setConverterPath(const QString& path) { m_converterPath = path; }
    static QString getConverterPath() { return m_converterPath; }

private:
    static QString m_converterPath;
};
