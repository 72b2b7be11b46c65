// The analysis library against the loopback server: media made with ffmpeg, served
// from a folder, and results read back as plain values.
#pragma once

#include "httpsim/http_simulator.h"

#include <quavix.h>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ombrix::test {

// The result of one analysis, copied out of the library's record.
struct Found
{
    int code = 0;
    int kind = 0;
    bool failed = false;
    unsigned long long size = 0;
    std::string direct;
    std::vector<std::string> segments;
    std::string title;
    std::string extension;
};

class AnalysisTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Found analyse(const std::string& address);
    std::string url(const std::string& path) const { return server.url(path); }

    httpsim::Server server;
    IQuavix* quavix = nullptr;
};

// Seconds of a file's duration and the number of its video packets, by ffprobe; and
// the largest step between two video timestamps in a row.
struct Timeline
{
    double duration = 0;
    int videoPackets = 0;
    double largestStep = 0;
    bool rising = true; // decoding timestamps never go back
};
Timeline timeline(const QString& path);

} // namespace ombrix::test
