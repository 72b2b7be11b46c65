// A DVD folder or ISO image read through libdvdread: its titles with their lengths and
// tracks from the IFO files, and each title's sectors as one stream.
#pragma once

#include "dvd_title_stream.h"

#include <memory>
#include <string>
#include <vector>

namespace strovex {

struct DvdTitleFacts
{
    int64_t duration = 0;
    int width = 720, height = 576;
    int aspectX = 4, aspectY = 3;
    int frameRate = 25;
    int64_t bytes = 0;
    std::vector<DvdTrackFacts> audio;
    std::vector<DvdTrackFacts> subtitles;
    std::vector<int> audioChannels;
    std::vector<int> audioSampleRates;
    std::vector<uint32_t> audioBitRates;
};

class DvdDisc : public std::enable_shared_from_this<DvdDisc>
{
public:
    // Null with `error` set when the path holds no readable DVD.
    static std::shared_ptr<DvdDisc> open(const std::string& path, std::string* error);
    ~DvdDisc();
    DvdDisc(const DvdDisc&) = delete;
    DvdDisc& operator=(const DvdDisc&) = delete;

    int titleCount() const { return static_cast<int>(m_titles.size()); }
    const DvdTitleFacts& title(int index) const { return m_titles[index].facts; }
    // The sectors of a title in play order; null when the title cannot be read.
    std::unique_ptr<DvdTitleStream> openTitle(int index);
    const std::string& path() const { return m_path; }

private:
    struct Cell
    {
        uint32_t firstSector = 0, lastSector = 0;
        int64_t start = 0, duration = 0; // microseconds within the title
    };
    struct Title
    {
        int titleSet = 0;
        DvdTitleFacts facts;
        std::vector<Cell> cells;
    };
    class TitleStream;
    DvdDisc() = default;
    bool readTitles(std::string* error);

    std::string m_path;
    struct Reader;
    std::unique_ptr<Reader> m_reader;
    std::vector<Title> m_titles;
};

} // namespace strovex
