/*
 * Turns a DVD's IFO tables into a list of playable titles and serves each title's sectors as one
 * seekable run of bytes. Opening a disc reads all its titles once into plain values, after which
 * the title list no longer changes. A stream opened on a title maps byte positions and times to
 * cells, and cells to sectors of the title set's files. Streams share the disc's one reader handle
 * and its mutex, and each keeps the disc alive until it is closed.
 */
#include "dvd_disc.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>
#include <dvdread/nav_read.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace strovex {

namespace {

// libdvdread's messages stay off the terminal.
void quietLogger(void*, dvd_logger_level_t, const char*, va_list)
{}
const dvd_logger_cb kLogger = {quietLogger};

// Two decimal digits packed in one byte: 0x59 gives 5 * 10 + 9 = 59.
int bcd(uint8_t v)
{
    return (v >> 4) * 10 + (v & 0x0F);
}

int64_t microseconds(const dvd_time_t& t)
{
    // The top two bits of the frame byte hold the rate and the lower six the frames in BCD. 0x52
    // means 25 frames a second and 12 frames, which add 480000 microseconds.
    const int fps = (t.frame_u >> 6) == 1 ? 25 : 30;
    const int frames = bcd(t.frame_u & 0x3F);
    const int64_t seconds = bcd(t.hour) * 3600LL + bcd(t.minute) * 60LL + bcd(t.second);
    return seconds * 1000000LL + frames * 1000000LL / fps;
}

// The code holds two ASCII letters, the first in the high byte: 0x656E gives "en". Anything but
// two lower-case letters, such as 0 for an unset language, gives an empty string.
std::string language(uint16_t code)
{
    const char a = static_cast<char>(code >> 8), b = static_cast<char>(code & 0xFF);
    if (a < 'a' || a > 'z' || b < 'a' || b > 'z')
        return {};
    return std::string{a, b};
}

} // namespace

// Owns the libdvdread handle. Files opened from it must be closed first, which holds because each
// stream keeps a reference to the disc.
struct DvdDisc::Reader
{
    std::mutex mutex; // libdvdread reads one disc from one thread at a time
    dvd_reader_t* dvd = nullptr;
    ~Reader()
    {
        if (dvd)
            DVDClose(dvd);
    }
};

// Reads through a file handle of its own but takes the disc's mutex around each libdvdread call.
// Its position is not guarded, so one stream must not be used from two threads at once.
class DvdDisc::TitleStream : public DvdTitleStream
{
public:
    TitleStream(std::shared_ptr<DvdDisc> disc, int index, dvd_file_t* file)
        : m_disc(std::move(disc))
        , m_title(m_disc->m_titles[index])
        , m_file(file)
    {
        // Each cell's offset is the total size of the cells before it: cells of 10 and 5 sectors
        // begin at 0 and 20480, and the size is 30720.
        int64_t total = 0;
        for (const Cell& c : m_title.cells) {
            m_cellOffsets.push_back(total);
            total += static_cast<int64_t>(c.lastSector - c.firstSector + 1) * DVD_VIDEO_LB_LEN;
        }
        m_size = total;
    }
    ~TitleStream() override
    {
        // The lock ends with this body, before the members go. That matters because releasing
        // m_disc may destroy the disc, and the mutex with it.
        std::lock_guard<std::mutex> lock(m_disc->m_reader->mutex);
        DVDCloseFile(m_file);
    }

    int read(uint8_t* buffer, int size) override
    {
        int done = 0;
        while (done < size && m_position < m_size) {
            // Sectors are looked up anew for each block, since the next cell may lie elsewhere on
            // the disc. Position 5000 in a first cell starting at sector 100 reads sector 102 from
            // byte 904.
            const size_t cell = cellAt(m_position);
            const int64_t inCell = m_position - m_cellOffsets[cell];
            const uint32_t sector =
                m_title.cells[cell].firstSector + static_cast<uint32_t>(inCell / DVD_VIDEO_LB_LEN);
            const int within = static_cast<int>(inCell % DVD_VIDEO_LB_LEN);
            uint8_t block[DVD_VIDEO_LB_LEN];
            ssize_t got;
            {
                // Held for one block only, so that other streams of the disc can read in between.
                std::lock_guard<std::mutex> lock(m_disc->m_reader->mutex);
                got = DVDReadBlocks(m_file, static_cast<int>(sector), 1, block);
            }
            // Bytes already copied are reported first. The position stays at the failed sector, so
            // the next call tries it again and returns -1 if it fails once more.
            if (got != 1)
                return done > 0 ? done : -1;
            const int n = std::min(size - done, DVD_VIDEO_LB_LEN - within);
            std::memcpy(buffer + done, block + within, static_cast<size_t>(n));
            done += n;
            m_position += n;
        }
        return done;
    }
    int64_t seek(int64_t offset) override
    {
        // The end itself is a valid target, from which read returns 0. A refused offset leaves the
        // position as it was.
        if (offset < 0 || offset > m_size)
            return -1;
        m_position = offset;
        return offset;
    }
    int64_t size() const override { return m_size; }
    int64_t offsetOf(int64_t time) const override
    {
        if (m_title.cells.empty())
            return 0;
        const size_t i = cellOf(time);
        const Cell& c = m_title.cells[i];
        const double within =
            c.duration > 0 ? std::clamp(double(time - c.start) / c.duration, 0.0, 1.0) : 0.0;
        // Scaling by one less than the count keeps the cell's end on its last sector instead of
        // the next cell's first. The fraction is cut to whole sectors before the multiplication,
        // so the offset is sector-aligned: halfway through 101 sectors is sector 50, byte 102400.
        const int64_t sectors = c.lastSector - c.firstSector + 1;
        return m_cellOffsets[i] +
               static_cast<int64_t>(within * static_cast<double>(sectors - 1)) * DVD_VIDEO_LB_LEN;
    }
    bool cellClock(int64_t time, int64_t* cellStart, int64_t* clock) override
    {
        if (m_title.cells.empty())
            return false;
        const Cell& c = m_title.cells[cellOf(time)];
        uint8_t block[DVD_VIDEO_LB_LEN];
        {
            std::lock_guard<std::mutex> lock(m_disc->m_reader->mutex);
            if (DVDReadBlocks(m_file, static_cast<int>(c.firstSector), 1, block) != 1)
                return false;
        }
        // A navigation pack: pack and system headers, then the presentation control
        // information in private stream 2, substream 0.
        static const uint8_t pciStart[] = {0x00, 0x00, 0x01, 0xBF};
        // The start code sits at byte 38, followed by a two-byte length, the substream number at
        // 44 and the data at 45. Both outputs stay untouched when this does not match.
        if (std::memcmp(block + 38, pciStart, 4) != 0 || block[44] != 0x00)
            return false;
        pci_t pci;
        navRead_PCI(&pci, block + 45);
        *cellStart = c.start;
        *clock = static_cast<int64_t>(pci.pci_gi.vobu_s_ptm) * 100 / 9;
        return true;
    }
    int64_t duration() const override { return m_title.facts.duration; }
    const std::vector<DvdTrackFacts>& audioTracks() const override { return m_title.facts.audio; }
    const std::vector<DvdTrackFacts>& subtitleTracks() const override
    {
        return m_title.facts.subtitles;
    }
    int width() const override { return m_title.facts.width; }
    int height() const override { return m_title.facts.height; }
    int aspectX() const override { return m_title.facts.aspectX; }
    int aspectY() const override { return m_title.facts.aspectY; }

private:
    // The cell that plays at `time`; the last one past the end.
    size_t cellOf(int64_t time) const
    {
        // The last cell is left out of the search because it takes whatever remains. A time before
        // the start gives the first cell, and a cell without duration is passed over.
        for (size_t i = 0; i + 1 < m_title.cells.size(); ++i) {
            const Cell& c = m_title.cells[i];
            if (time < c.start + c.duration)
                return i;
        }
        return m_title.cells.empty() ? 0 : m_title.cells.size() - 1;
    }
    size_t cellAt(int64_t position) const
    {
        // Finds the first cell that begins after the position and steps back one, so a position
        // exactly on a boundary belongs to the cell that starts there.
        const auto it = std::upper_bound(m_cellOffsets.begin(), m_cellOffsets.end(), position);
        return static_cast<size_t>(std::max<ptrdiff_t>(0, it - m_cellOffsets.begin() - 1));
    }

    std::shared_ptr<DvdDisc> m_disc;
    const Title& m_title;
    dvd_file_t* m_file;
    std::vector<int64_t> m_cellOffsets;
    int64_t m_size = 0;
    int64_t m_position = 0;
};

std::shared_ptr<DvdDisc> DvdDisc::open(const std::string& path, std::string* error)
{
    struct stat st
    {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        *error = "The disc does not exist.";
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not reach. The disc must be owned
    // by a shared_ptr because openTitle calls shared_from_this.
    std::shared_ptr<DvdDisc> disc(new DvdDisc);
    disc->m_path = path;
    disc->m_reader = std::make_unique<Reader>();
    disc->m_reader->dvd = DVDOpen2(nullptr, &kLogger, path.c_str());
    if (!disc->m_reader->dvd) {
        *error = "The path holds no DVD.";
        return nullptr;
    }
    if (!disc->readTitles(error))
        return nullptr;
    return disc;
}

// Defined here because the unique_ptr can delete Reader only where that type is complete.
DvdDisc::~DvdDisc() = default;

bool DvdDisc::readTitles(std::string* error)
{
    // Runs without the mutex, as open has not yet handed the disc to anyone.
    dvd_reader_t* dvd = m_reader->dvd;
    ifo_handle_t* vmg = ifoOpen(dvd, 0);
    if (!vmg || !vmg->tt_srpt) {
        if (vmg)
            ifoClose(vmg);
        *error = "The disc has no readable title list.";
        return false;
    }
    // Indexed by title set number, which starts at 1, so slot 0 stays empty. Titles of one set
    // share its IFO, opened when the first of them needs it.
    std::vector<ifo_handle_t*> sets(vmg->vmgi_mat ? vmg->vmgi_mat->vmg_nr_of_title_sets + 1 : 1,
                                    nullptr);
    for (int t = 0; t < vmg->tt_srpt->nr_of_srpts; ++t) {
        const title_info_t& info = vmg->tt_srpt->title[t];
        const int set = info.title_set_nr;
        if (set <= 0 || set >= static_cast<int>(sets.size()))
            continue;
        if (!sets[set])
            sets[set] = ifoOpen(dvd, set);
        ifo_handle_t* vts = sets[set];
        if (!vts || !vts->vts_ptt_srpt || !vts->vts_pgcit || !vts->vtsi_mat)
            continue;
        if (info.vts_ttn < 1 || info.vts_ttn > vts->vts_ptt_srpt->nr_of_srpts)
            continue;
        const ttu_t& ttu = vts->vts_ptt_srpt->title[info.vts_ttn - 1];
        if (ttu.nr_of_ptts < 1)
            continue;
        // The program chain of the title's first chapter supplies its cells and tracks. Title,
        // chain and chapter numbers count from 1, hence the range checks before each table access.
        const int pgcn = ttu.ptt[0].pgcn;
        if (pgcn < 1 || pgcn > vts->vts_pgcit->nr_of_pgci_srp)
            continue;
        const pgc_t* pgc = vts->vts_pgcit->pgci_srp[pgcn - 1].pgc;
        if (!pgc || !pgc->cell_playback || pgc->nr_of_cells == 0)
            continue;

        Title title;
        title.titleSet = set;
        int64_t at = 0;
        for (int c = 0; c < pgc->nr_of_cells; ++c) {
            const cell_playback_t& cell = pgc->cell_playback[c];
            // Of an angle block only the first angle plays.
            if (cell.block_type == BLOCK_TYPE_ANGLE_BLOCK &&
                cell.block_mode != BLOCK_MODE_FIRST_CELL)
                continue;
            // The sector numbers are unsigned, so a reversed range would wrap to a huge count.
            if (cell.last_sector < cell.first_sector)
                continue;
            Cell k;
            k.firstSector = cell.first_sector;
            k.lastSector = cell.last_sector;
            // Starts are summed from the cells that were kept, so skipped angles leave no gap in
            // the title's time.
            k.start = at;
            k.duration = microseconds(cell.playback_time);
            at += k.duration;
            title.facts.bytes +=
                static_cast<int64_t>(cell.last_sector - cell.first_sector + 1) * DVD_VIDEO_LB_LEN;
            title.cells.push_back(k);
        }
        if (title.cells.empty())
            continue;
        // The chain's own time serves only when the kept cells state no duration at all.
        title.facts.duration = at > 0 ? at : microseconds(pgc->playback_time);

        const vtsi_mat_t* mat = vts->vtsi_mat;
        const video_attr_t& video = mat->vts_video_attr;
        const bool pal = video.video_format == 1;
        title.facts.frameRate = pal ? 25 : 30;
        title.facts.height = pal ? 576 : 480;
        static const int widths[] = {720, 704, 352, 352};
        title.facts.width = widths[video.picture_size & 3];
        // Size 3 is the 352-wide picture of half height: 288 lines for PAL, 240 otherwise.
        if (video.picture_size == 3)
            title.facts.height /= 2;
        title.facts.aspectX = video.display_aspect_ratio == 3 ? 16 : 4;
        title.facts.aspectY = video.display_aspect_ratio == 3 ? 9 : 3;

        // The four audio lists are filled together, so one index describes the same track in each.
        // A track with an unknown format is skipped before any of them grows.
        for (int a = 0; a < 8 && a < mat->nr_of_vts_audio_streams; ++a) {
            if (!(pgc->audio_control[a] & 0x8000))
                continue;
            const audio_attr_t& attr = mat->vts_audio_attr[a];
            // Bit 15 marks the stream as present and bits 8 to 10 give its number in the title,
            // which may differ from the index of its attributes. 0x8100 with AC-3 gives stream id
            // 0x81.
            const int physical = (pgc->audio_control[a] >> 8) & 7;
            DvdTrackFacts track;
            track.language = language(attr.lang_code);
            int channels = attr.channels + 1;
            uint32_t rate = 0;
            switch (attr.audio_format) {
            case 0: // AC-3
                track.streamId = 0x80 + physical;
                rate = channels > 2 ? 448000 : 192000;
                break;
            case 2:
            case 3: // MPEG audio
                track.streamId = 0xC0 + physical;
                rate = 192000;
                break;
            case 4: // LPCM
                track.streamId = 0xA0 + physical;
                rate = static_cast<uint32_t>(48000 * 16 * channels);
                break;
            case 6: // DTS
                track.streamId = 0x88 + physical;
                rate = 768000;
                break;
            default:
                continue;
            }
            title.facts.audio.push_back(track);
            title.facts.audioChannels.push_back(channels);
            title.facts.audioSampleRates.push_back(attr.sample_frequency == 1 ? 96000 : 48000);
            title.facts.audioBitRates.push_back(rate);
        }
        const bool wide = video.display_aspect_ratio == 3;
        for (int s = 0; s < 32 && s < mat->nr_of_vts_subp_streams; ++s) {
            if (!(pgc->subp_control[s] & 0x80000000u))
                continue;
            // One control word holds separate stream numbers for wide and 4:3 display. 0x82030000
            // gives 3, so id 0x23, on a 16:9 title and 2, so id 0x22, on a 4:3 one.
            const int physical = static_cast<int>(
                (wide ? (pgc->subp_control[s] >> 16) : (pgc->subp_control[s] >> 24)) & 0x1F);
            DvdTrackFacts track;
            track.language = language(mat->vts_subp_attr[s].lang_code);
            track.streamId = 0x20 + physical;
            title.facts.subtitles.push_back(track);
        }
        m_titles.push_back(std::move(title));
    }
    // The titles hold copies of all they need, so the IFO handles can go, also when no title was
    // found.
    for (ifo_handle_t* vts : sets)
        if (vts)
            ifoClose(vts);
    ifoClose(vmg);
    if (m_titles.empty()) {
        *error = "The disc has no title that can be played.";
        return false;
    }
    return true;
}

std::unique_ptr<DvdTitleStream> DvdDisc::openTitle(int index)
{
    if (index < 0 || index >= titleCount())
        return nullptr;
    dvd_file_t* file;
    {
        // Other streams may be reading the disc at this moment, so opening a file takes its turn
        // too.
        std::lock_guard<std::mutex> lock(m_reader->mutex);
        file = DVDOpenFile(m_reader->dvd, m_titles[index].titleSet, DVD_READ_TITLE_VOBS);
    }
    if (!file)
        return nullptr;
    return std::make_unique<TitleStream>(shared_from_this(), index, file);
}

} // namespace strovex
