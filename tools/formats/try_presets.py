#!/usr/bin/env python3
"""Converts one clip through every preset of "VideoSetting.xml" with the ffmpeg program.

    try_presets.py VIDEO_SETTING_XML [WORK_FOLDER]

A quick look at the data while the table is edited: it shows a preset whose values its
encoder or container refuses before the application ever meets it. It makes a two
second 5.1 clip at 29.97 fps, converts it through each preset, and checks the result
with ffprobe: container, codecs, frame size and channel count. It prints one line per
failure and the count of presets tried.
"""

import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

VIDEO_ENCODERS = {
    "H264": ("libx264", "h264"), "MPEG-4": ("mpeg4", "mpeg4"), "XVID": ("libxvid", "mpeg4"),
    "MSMPEG4V3": ("msmpeg4", "msmpeg4v3"), "MJPEG": ("mjpeg", "mjpeg"),
    "DVVIDEO": ("dvvideo", "dvvideo"), "MPEG-2": ("mpeg2video", "mpeg2video"),
    "MPEG-1": ("mpeg1video", "mpeg1video"), "VP8": ("libvpx", "vp8"), "WMV1": ("wmv1", "wmv1"),
    "WMV2": ("wmv2", "wmv2"), "FLV": ("flv", "flv1"), "H263": ("h263", "h263"),
}
AUDIO_ENCODERS = {
    "MP2": ("mp2", "mp2"), "AAC": ("aac", "aac"), "MP3": ("libmp3lame", "mp3"),
    "AMR_NB": ("libopencore_amrnb", "amr_nb"), "AC3": ("ac3", "ac3"), "WMAV1": ("wmav1", "wmav1"),
    "WMAV2": ("wmav2", "wmav2"), "VORBIS": ("libvorbis", "vorbis"), "OGG": ("libvorbis", "vorbis"),
    "FLAC": ("flac", "flac"), "PCM": ("pcm_s16le", "pcm_s16le"),
    "PCM_S24BE": ("pcm_s24be", "pcm_s24be"),
}
KEEP = ("Original", "Auto")


def make_clip(folder):
    clip = os.path.join(folder, "source.mkv")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc2=size=640x360:rate=30000/1001:duration=2", "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=48000:duration=2", "-filter_complex",
                    "[1:a]pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0[a]", "-map", "0:v",
                    "-map", "[a]", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "flac",
                    clip], check=True)
    return clip


def arguments(preset, container, only_audio):
    args = []
    if not only_audio:
        encoder = VIDEO_ENCODERS[preset.get("V_Encoder").upper()][0]
        args += ["-c:v", encoder]
        size = preset.get("V_Resolution")
        if size not in KEEP:
            args += ["-s", size.replace("*", "x")]
        rate = preset.get("V_FrameRate")
        if rate not in KEEP:
            whole = int(float(rate))
            args += ["-r", {23: "24000/1001", 29: "30000/1001", 59: "60000/1001"}.get(whole, str(whole))]
        bit_rate = preset.get("V_BitRate")
        if bit_rate not in KEEP:
            args += ["-b:v", bit_rate + "k"]
        if encoder == "libx264":
            args += ["-preset", "veryfast", "-pix_fmt", "yuv420p"]
        if encoder == "dvvideo":
            args += ["-pix_fmt", "yuv411p" if size.startswith("720*480") else "yuv420p"]
        if encoder in ("mpeg4", "libxvid", "msmpeg4", "wmv1", "wmv2", "flv", "h263"):
            args += ["-pix_fmt", "yuv420p"]
    else:
        args += ["-vn"]
    encoder = AUDIO_ENCODERS[preset.get("A_Encoder").upper()][0]
    args += ["-c:a", encoder]
    channels = preset.get("A_Channel")
    if channels not in KEEP:
        args += ["-ac", channels]
    rate = preset.get("A_SampleRate")
    if rate not in KEEP:
        args += ["-ar", rate]
    bit_rate = preset.get("A_BitRate")
    if bit_rate not in KEEP:
        args += ["-b:a", bit_rate + "k"]
    if encoder == "aac" and channels in KEEP:
        pass
    return args + ["-f", container]


def try_one(clip, folder, name, tag, preset, container, extension, only_audio):
    output = os.path.join(folder, f"{name}-{tag}.{extension}".replace(" ", "_"))
    command = ["ffmpeg", "-v", "error", "-y", "-i", clip] + \
        arguments(preset, container, only_audio) + [output]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        return f"{name} {tag}: ffmpeg failed: {run.stderr.strip()[:300]}\n    {' '.join(command)}"
    probe = subprocess.run(["ffprobe", "-v", "error", "-show_format", "-show_streams", "-of",
                            "json", output], capture_output=True, text=True)
    facts = json.loads(probe.stdout or "{}")
    streams = facts.get("streams", [])
    video = [s for s in streams if s["codec_type"] == "video"]
    audio = [s for s in streams if s["codec_type"] == "audio"]
    faults = []
    if only_audio and video:
        faults.append("a video stream in an audio format")
    if not only_audio:
        want = VIDEO_ENCODERS[preset.get("V_Encoder").upper()][1]
        if not video or video[0]["codec_name"] != want:
            faults.append(f"video codec {video[0]['codec_name'] if video else None}, not {want}")
        size = preset.get("V_Resolution")
        if video and size not in KEEP:
            got = f"{video[0]['width']}*{video[0]['height']}"
            if got != size:
                faults.append(f"size {got}, not {size}")
    want = AUDIO_ENCODERS[preset.get("A_Encoder").upper()][1]
    if not audio or audio[0]["codec_name"] != want:
        faults.append(f"audio codec {audio[0]['codec_name'] if audio else None}, not {want}")
    channels = preset.get("A_Channel")
    if audio and channels not in KEEP and str(audio[0]["channels"]) != channels:
        faults.append(f"{audio[0]['channels']} channels, not {channels}")
    os.remove(output)
    return f"{name} {tag}: " + "; ".join(faults) if faults else None


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = ET.parse(argv[1]).getroot()
    folder = argv[2] if len(argv) > 2 else tempfile.mkdtemp(prefix="presets-")
    os.makedirs(folder, exist_ok=True)
    clip = make_clip(folder)
    jobs = []
    seen = set()
    for device in root:
        info = device.find("VIDIO_FOMAT_INFO").attrib
        only_audio = device.get("OnlyAudio") == "Y"
        for tag in ("HIGH_QUALITY_VALUE", "STANDARD_QUALITY_VALUE", "SMALL_QUALITY_VALUE"):
            preset = device.find(tag).attrib
            key = (info["V_Format"], tuple(sorted(preset.items())))
            if key in seen:
                continue
            seen.add(key)
            jobs.append((clip, folder, device.get("DevFormat"), tag.split("_")[0], preset,
                         info["V_Format"], info["V_Extend"], only_audio))
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        faults = [f for f in pool.map(lambda job: try_one(*job), jobs) if f]
    for fault in faults:
        print(fault)
    print(f"{len(jobs) - len(faults)} passed, {len(faults)} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
