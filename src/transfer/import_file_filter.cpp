#include "transfer/import_file_filter.h"

QString supportedMediaFilter()
{
    return QStringLiteral(
        "All Supported Formats(*.m4v *.m4a *.m4b *.m4p *.m4r *.avi *.aa *.amr *.aax *.mod *.tod "
        "*.mts *.ts "
        "*.m2ts *.m2t *.tp *.trp *.mp4 *.m4v *.mpg *.mpeg *.3gp *.3g2 *wmv *.asf *.rm *.rmvb *.dat "
        "*.mov "
        "*.flv *.f4v *.mkv *.dv *.dvr-ms *.h.264 *.nsv *.vob *.mp3 *.m4a *.mp2 *.mpa *.wma *.aac "
        "*.ac3 "
        "*.mka *.ogg *.aif *.aiff *.ra;*ram *.Tivo *.wav *.ape *.flac *.webm *.ogv *.mxf *.vro "
        "*.wtv "
        "*.wtv);;Apple Video files(*.m4v);;Apple Music files(*.m4a *.m4b *.m4p *.m4r);;AVI Video "
        "files(*.avi);;Audible Audio(*.aa);;Adaptive Multi-Rate file(*.amr);;Audible Enhanced "
        "Format(*.aax);;MOD File(*.mod);;TOD File(*.tod);;High-definition files(*.mts *.ts *.m2ts "
        "*.m2t "
        "*.tp *.trp);;MPEG4 files(*.mp4 *.m4v);;MPEG files(*.mpg *.mpeg);;3GP files(*.3gp "
        "*.3g2);;Windows Media Video(*wmv *.asf);; Real Media files(*.rm *.rmvb);;Video CD "
        "files(*.dat);; Quick Time files(*.mov);;Flash Video files(*.flv *.f4v);;MKV "
        "files(*.mkv);; "
        "Digital Video files(*.dv);;Microsoft Digital Video Recorder(*.dvr-ms);; Raw h.264 Video "
        "files(*.h.264);; Nullsoft Stream Video(*.nsv);;Unprotected VOB Files(*.vob);;MPEG Audio "
        "Files(*.mp3 *.m4a *.mp2 *.mpa);;Windows Media Audio Files(*.wma);;Advanced Audio Coding "
        "Files(*.aac);;Audio Code 3 Files(*.ac3);;Matroska Audio Files(*.mka);;OGG Vorbis Audio "
        "Files(*.ogg);;Audio Interleave File Format(*.aif *.aiff);;Real Audio "
        "Files(*.ra;*ram);;Tivo "
        "File(*.Tivo);;Lossless Audio Files(*.wav *.ape *.flac);;WEBM Files(*.webm);;OGV "
        "Files(*.ogv);;MXF Files(*.mxf);;VRO Files(*.vro);;WTV(*.wtv);;All files(*.*)");
}
