/* libQuavix: finds the media stream behind a web page address and joins downloaded
 * segments into one file. A plain C interface: a handle is a table of operations.
 *
 * An address that is itself a media file or an HLS playlist is read directly; any other
 * page is handed to yt-dlp. Only http and https addresses are ever followed. */
#ifndef QUAVIX_H
#define QUAVIX_H

#ifdef __cplusplus
extern "C" {
#endif

/* Kinds of an analysis result. */
enum {
    QUAVIX_KIND_STREAM = 1,  /* one direct stream: directUrl */
    QUAVIX_KIND_FAILURE = 2, /* failed is set: the page has nothing this library can fetch */
    QUAVIX_KIND_SEGMENTS = 3 /* a list of segments to fetch in order and join */
};

/* Codes of InternetGetVideoUrl. */
enum {
    QUAVIX_OK = 0,
    QUAVIX_RETRY = -1, /* a failure worth another try: the network, a time limit */
    QUAVIX_FINAL = -2  /* a final failure: no video, live, encrypted, picture and sound apart,
                          not http or https, or stopped by the progress callback */
};

/* Container kinds of GetFileType. */
enum {
    QUAVIX_FILE_UNKNOWN = 0,
    QUAVIX_FILE_MP4 = 1,      /* a whole MP4 or QuickTime file */
    QUAVIX_FILE_FRAGMENT = 2, /* a fragmented-MP4 initialisation or media segment */
    QUAVIX_FILE_TS = 3,       /* an MPEG transport stream */
    QUAVIX_FILE_OTHER = 4     /* another container that the media libraries read */
};

typedef struct tagVideoSegment
{
    char* url;                    /* NUL-terminated; never null in a list */
    struct tagVideoSegment* next; /* null at the end */
} tagVideoSegment;

typedef struct tagVideoInfo
{
    int kind;                     /* QUAVIX_KIND_* */
    unsigned long long totalSize; /* bytes; estimated where the server gives none; 0 unknown */
    char* directUrl;              /* the stream of QUAVIX_KIND_STREAM, else null */
    int failed;                   /* not 0 with QUAVIX_KIND_FAILURE */
    char* title;                  /* UTF-8, as the page names it; may be empty */
    char* extension;              /* UTF-8, without the dot */
    tagVideoSegment* segments;    /* first segment of QUAVIX_KIND_SEGMENTS, else null */
    char* headers; /* HTTP headers that the stream's server asks for, "Name: value\r\n"
                      lines (never Cookie or Authorization), or null */
} tagVideoInfo;

typedef tagVideoInfo VideoInfo;

/* Called now and then during an analysis with null arguments and the caller's pointer;
 * a return value other than 0 stops the analysis, which then returns QUAVIX_FINAL. */
typedef int (*QuavixProgress)(char** reserved1, char** reserved2, void* user);

typedef struct IQuavix
{
    /* Analyses address (ASCII; other bytes are percent-encoded) and stores a result that
     * FreeVideoInfo releases in *result, also on failure. Returns QUAVIX_OK, QUAVIX_RETRY
     * or QUAVIX_FINAL. */
    int (*InternetGetVideoUrl)(QuavixProgress progress, const char* address, tagVideoInfo** result,
                               void* user);
    /* The container kind of a local file (UTF-8 path). */
    int (*GetFileType)(const char* path);
    /* Joins the files named by a list file (lines "file '<path>'", single quotes written
     * as '\'') into output by a remux with unbroken timestamps; the format follows the
     * output's extension. When list is not a list file, it and second (if not empty) are
     * the files. Kind is GetFileType of the first file. The output is written anew and
     * only appears when whole; it never replaces a file, and the join fails when one took
     * its name. Each file is read as media alone: one that is a playlist or a script, or
     * names another file or an address, fails the join. Returns 0 on success. */
    int (*CombineFiles)(const char* output, const char* list, const char* second, int kind);
    /* Releases *info and sets it to null. */
    void (*FreeVideoInfo)(tagVideoInfo** info);
    /* 1 when the local file (UTF-8 path) is one that CombineFiles would take: read as
     * media alone, never through a link, in a container that a stream or a segment comes
     * in, with a picture or a sound stream. 0 for anything else: a playlist, a script,
     * text, or a file that names other files or addresses. */
    int (*IsMediaFile)(const char* path);
    /* 1 when path (UTF-8) is a fragmented-MP4 piece that CombineFiles would take after
     * init, the initialisation piece of its stream (the headers, no samples): the piece
     * read right after init is media as IsMediaFile tells it, with samples of its own. */
    int (*IsMediaPiece)(const char* init, const char* path);
} IQuavix;

/* The seconds that the page analyser may spend on one page before it is stopped, with
 * every process that it started; 120 until set, and again after a value below 1. */
void QuavixSetPageTimeLimit(int seconds);

/* The certificate authorities (a PEM file, UTF-8 path) that the https answers of the
 * analysis are checked against, in place of the system's; null or empty: the system's. */
void QuavixSetAuthorityFile(const char* pemFile);

/* A new handle, or null when the library cannot work. */
IQuavix* CreateQuavixHandle(void);
void CloseQuavixHandle(IQuavix* handle);

#ifdef __cplusplus
}
#endif

#endif
