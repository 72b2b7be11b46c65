#!/usr/bin/env python3
"""Makes the format documents of the Resources folder from the one format table.

    make_format_documents.py TABLE OUTPUT_FOLDER PICTURE_TABLE [--refresh]

writes, under OUTPUT_FOLDER: the six catalogues of the first chooser
("format/recent.xml", "format/devices.xml", ...), one profile per format under
"format/XML/", the encoder settings document "VideoSetting.xml", the second chooser's
catalogue "format.xml" and the settings document "VideoCaptureSetting.xml".

The format icons are rows of PICTURE_TABLE, the picture table of the formats' code,
below the line ICON_MARK. The build stops when those rows no longer follow from
TABLE; --refresh rewrites them. Any fault in the table stops the build with the line
that holds it.
"""

import os
import sys
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

FIRST_CHOOSER_PAGES = ["devices", "video", "webshare", "hd3d", "audio"]
SECOND_CHOOSER_CATEGORIES = [
    "Video", "Audio", "HD", "Web", "Apple", "Archos", "BlackBerry", "Game", "HTC", "LG",
    "Motorola", "Nokia", "Others", "Samsung", "Sony", "TV",
]
PRESET_TAGS = ["HIGH_QUALITY_VALUE", "STANDARD_QUALITY_VALUE", "SMALL_QUALITY_VALUE"]
ATTRIBUTES = ["V_Encoder", "V_Resolution", "V_FrameRate", "V_BitRate",
              "A_Encoder", "A_Channel", "A_SampleRate", "A_BitRate"]
KEEP = ("Original", "Auto")
ICON_SIZE = "61x79"
# The icon's colour tells the first chooser's page at a glance.
ICON_FILLS = {"video": "#6650d8", "hd3d": "#262138", "webshare": "#d64550",
              "devices": "#3c354c", "audio": "#36b25f"}
DEFAULT_FORMAT = "MP4"


# Frame sizes that an encoder takes as they are; the engine moves any other to the
# nearest that it can take, and the output would not have the size asked.
WIDTH_STEP = {"FLV": 16, "WMV1": 16, "WMV2": 16, "MSMPEG4V3": 16}
FIXED_SIZES = {"H263": {"128*96", "176*144", "352*288", "704*576", "1408*1152"},
               "DVVIDEO": {"720*480", "720*576"}}


class TableError(Exception):
    pass


def check_size_for_encoders(encoders, size, where):
    if size in KEEP:
        for encoder in encoders:
            if encoder in FIXED_SIZES:
                raise TableError(f"{where}: {encoder} cannot keep the source's size")
        return
    for encoder in encoders:
        if encoder in FIXED_SIZES and size not in FIXED_SIZES[encoder]:
            raise TableError(f"{where}: {encoder} takes no frame of {size}")
        if encoder in WIDTH_STEP and int(size.split("*")[0]) % WIDTH_STEP[encoder]:
            raise TableError(f"{where}: {encoder} takes widths in steps of {WIDTH_STEP[encoder]}, not {size}")


@dataclass
class Family:
    name: str
    container: str
    extension: str
    audio_only: bool
    choices: dict  # attribute -> list of texts
    presets: list = field(default_factory=list)  # three dicts attribute -> text


@dataclass
class Format:
    name: str
    profile: str
    caption: str
    glyph: str
    family: Family
    page: str
    categories: list
    recent: bool
    favourite: bool
    presets: list  # three dicts attribute -> text

    @property
    def icon(self):
        return self.name.replace(" ", "_") + ".png"

    @property
    def icon_path(self):
        return "/format/image/" + self.icon

    @property
    def profile_file(self):
        return self.profile + ".xml"


def split_list(text):
    text = text.strip()
    if text == "-":
        return []
    return [piece.strip() for piece in text.split(",") if piece.strip()]


def read_sections(path):
    sections = {}
    current = None
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("[") and line.rstrip().endswith("]"):
                current = sections.setdefault(line.strip()[1:-1], [])
                continue
            if current is None:
                raise TableError(f"{path}:{number}: a row before the first section")
            current.append((number, [cell.strip() for cell in line.split("|")]))
    return sections


def size_key(text):
    if text in KEEP:
        return (0, 0)
    width, height = text.split("*")
    return (1, int(width) * int(height))


def number_key(text):
    return (0, 0.0) if text in KEEP else (1, float(text))


def check_value(attribute, text, where):
    if text in KEEP:
        return
    try:
        if attribute == "V_Resolution":
            width, height = text.split("*")
            if int(width) <= 0 or int(height) <= 0 or int(width) % 2 or int(height) % 2:
                raise ValueError
        elif attribute == "V_FrameRate":
            if float(text) <= 0:
                raise ValueError
        elif attribute in ("V_BitRate", "A_Channel", "A_SampleRate", "A_BitRate"):
            if int(text) <= 0:
                raise ValueError
    except ValueError:
        raise TableError(f"{where}: {text!r} is no value for {attribute}") from None


def read_families(rows):
    families = {}
    for number, cells in rows:
        where = f"line {number}"
        if len(cells) != 12:
            raise TableError(f"{where}: a family has 12 columns, not {len(cells)}")
        name, container, extension, audio_only = cells[:4]
        if audio_only not in ("yes", "no"):
            raise TableError(f"{where}: audio only is yes or no")
        choices = {attribute: split_list(text) for attribute, text in zip(ATTRIBUTES, cells[4:])}
        for attribute, values in choices.items():
            video = attribute.startswith("V_")
            if video and audio_only == "yes":
                if values:
                    raise TableError(f"{where}: an audio format offers no {attribute}")
                continue
            if not values:
                raise TableError(f"{where}: no choices for {attribute}")
            for value in values:
                check_value(attribute, value, where)
        if name in families:
            raise TableError(f"{where}: family {name} twice")
        families[name] = Family(name, container, extension, audio_only == "yes", choices)
    return families


def read_presets(rows, families):
    for number, cells in rows:
        where = f"line {number}"
        if len(cells) != 4 or cells[0] not in families:
            raise TableError(f"{where}: a preset row is a family and three presets")
        family = families[cells[0]]
        if family.presets:
            raise TableError(f"{where}: presets of {family.name} twice")
        for text in cells[1:]:
            values = [value.strip() for value in text.split(",")]
            if len(values) != 6:
                raise TableError(f"{where}: a preset has six values")
            preset = {
                "V_Encoder": "" if family.audio_only else family.choices["V_Encoder"][0],
                "A_Encoder": family.choices["A_Encoder"][0],
            }
            for attribute, value in zip(["V_Resolution", "V_FrameRate", "V_BitRate",
                                         "A_Channel", "A_SampleRate", "A_BitRate"], values):
                if attribute.startswith("V_") and family.audio_only:
                    if value != "-":
                        raise TableError(f"{where}: an audio preset has no {attribute}")
                    value = ""
                else:
                    check_value(attribute, value, where)
                preset[attribute] = value
            family.presets.append(preset)
    for family in families.values():
        if len(family.presets) != 3:
            raise TableError(f"family {family.name} has no presets")


def read_formats(rows, families):
    formats = []
    for number, cells in rows:
        where = f"line {number}"
        if len(cells) != 10:
            raise TableError(f"{where}: a format has 10 columns, not {len(cells)}")
        name, profile, caption, glyph, family_name, page, categories = cells[:7]
        recent = favourite = False
        while name[:1] in ("*", "+"):
            recent |= name[0] == "*"
            favourite |= name[0] == "+"
            name = name[1:]
        if family_name not in families:
            raise TableError(f"{where}: no family {family_name}")
        if page not in FIRST_CHOOSER_PAGES:
            raise TableError(f"{where}: no page {page}")
        family = families[family_name]
        category_list = split_list(categories)
        for category in category_list:
            if category not in SECOND_CHOOSER_CATEGORIES:
                raise TableError(f"{where}: no category {category}")
        if not category_list:
            raise TableError(f"{where}: {name} stands in no category")
        if "---" in profile or "." in profile or "/" in profile:
            raise TableError(f"{where}: a profile name holds neither '---', '.' nor '/'")
        presets = []
        for preset, text in zip(family.presets, cells[7:]):
            preset = dict(preset)
            if text:
                if family.audio_only:
                    raise TableError(f"{where}: an audio format takes its family's presets")
                parts = text.split("/")
                if len(parts) not in (2, 3):
                    raise TableError(f"{where}: a preset is size/kbps[/fps]")
                for attribute, value in zip(["V_Resolution", "V_BitRate", "V_FrameRate"], parts):
                    check_value(attribute, value, where)
                    preset[attribute] = value
            presets.append(preset)
        formats.append(Format(name, profile, caption, glyph, family, page, category_list,
                              recent, favourite, presets))
    return formats


def check_catalogue(formats):
    keys = {}
    for entry in formats:
        for key in {entry.name, entry.profile}:
            if key in keys and keys[key] is not entry:
                raise TableError(f"the key {key!r} names two formats")
            keys[key] = entry
    captions = [entry.caption for entry in formats]
    for caption in captions:
        if captions.count(caption) > 1:
            raise TableError(f"two icons carry the caption {caption!r}")
    icons = [entry.icon for entry in formats]
    if len(set(icons)) != len(icons):
        raise TableError("two formats share an icon file")
    for category in SECOND_CHOOSER_CATEGORIES:
        if not any(category in entry.categories for entry in formats):
            raise TableError(f"the category {category} is empty")
    for page in FIRST_CHOOSER_PAGES:
        if not any(entry.page == page for entry in formats):
            raise TableError(f"the page {page} is empty")
    if not any(entry.recent for entry in formats):
        raise TableError("the Recent page ships empty")
    default = [entry for entry in formats if entry.name == DEFAULT_FORMAT]
    if not default or default[0].profile_file != "MP4 Video.xml":
        raise TableError("the default format MP4 with the profile 'MP4 Video' is missing")


def check_sizes(formats):
    """Each size a format offers must suit each of its encoders; a preset's size its own."""
    for entry in formats:
        if entry.family.audio_only:
            continue
        lists = choice_lists(entry)
        for preset in entry.presets:
            check_size_for_encoders([preset["V_Encoder"]], preset["V_Resolution"],
                                    f"{entry.name} preset")
        restricted = [e for e in lists["V_Encoder"] if e in FIXED_SIZES or e in WIDTH_STEP]
        for size in lists["V_Resolution"]:
            for encoder in restricted:
                if encoder in FIXED_SIZES and len(lists["V_Encoder"]) > 1:
                    continue  # the dialog offers other encoders for the other sizes
                check_size_for_encoders([encoder], size, f"{entry.name} choices")


def choice_lists(entry):
    """The family's choices with every value of the format's presets added, in order."""
    lists = {}
    for attribute in ATTRIBUTES:
        values = list(entry.family.choices[attribute])
        for preset in entry.presets:
            if preset[attribute] and preset[attribute] not in values:
                values.append(preset[attribute])
        keep = [value for value in values if value in KEEP]
        rest = [value for value in values if value not in KEEP]
        if attribute == "V_Resolution":
            rest.sort(key=size_key)
        elif attribute in ("V_FrameRate", "V_BitRate", "A_Channel", "A_SampleRate", "A_BitRate"):
            rest.sort(key=number_key)
        lists[attribute] = keep + rest
    return lists


def indent_and_write(root, path, declaration=True):
    ET.indent(root, space="    ")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = ET.tostring(root, encoding="unicode")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        if declaration:
            out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write(text + "\n")


def write_first_chooser(formats, folder):
    pages = {page: [entry for entry in formats if entry.page == page] for page in FIRST_CHOOSER_PAGES}
    # The Recent page shows its last entry first: the default format leads.
    pages["recent"] = [entry for entry in reversed(formats) if entry.recent]
    for page, entries in pages.items():
        root = ET.Element("default")
        for entry in entries:
            ET.SubElement(root, "item", {"imagename": entry.icon, "itemname": entry.name,
                                         "relevantfile": entry.profile_file})
        indent_and_write(root, os.path.join(folder, "format", page + ".xml"))


def write_profiles(formats, folder):
    for entry in formats:
        attributes = {"OnlyAudio": "Y"} if entry.family.audio_only else {}
        root = ET.Element("PROFILE", attributes)
        standard = entry.presets[1]
        ET.SubElement(root, "STANDARD_QUALITY_VALUE", {a: standard[a] for a in ATTRIBUTES})
        ET.SubElement(root, "VIDIO_FOMAT_INFO", {"V_Format": entry.family.container,
                                                 "V_Extend": entry.family.extension})
        indent_and_write(root, os.path.join(folder, "format", "XML", entry.profile_file))


def write_encoder_settings(formats, folder):
    root = ET.Element("VideoSetting")
    for entry in formats:
        lists = choice_lists(entry)
        for key in dict.fromkeys([entry.name, entry.profile]):
            attributes = {"DevFormat": key, "OnlyAudio": "Y" if entry.family.audio_only else "N"}
            device = ET.SubElement(root, "DEVICE_FORMAT", attributes)
            ET.SubElement(device, "ATTRIBUTE_VALUE",
                          {a: ",".join(lists[a]) for a in ATTRIBUTES})
            for tag, preset in zip(PRESET_TAGS, entry.presets):
                ET.SubElement(device, tag, {a: preset[a] for a in ATTRIBUTES})
            ET.SubElement(device, "VIDIO_FOMAT_INFO", {"V_Format": entry.family.container,
                                                       "V_Extend": entry.family.extension})
    indent_and_write(root, os.path.join(folder, "VideoSetting.xml"))


def second_chooser_name(entry):
    return entry.profile + "---" + entry.family.extension


def write_second_chooser(formats, folder):
    root = ET.Element("FormatList")
    for category in SECOND_CHOOSER_CATEGORIES:
        element = ET.SubElement(root, category)
        for entry in formats:
            if category in entry.categories:
                ET.SubElement(element, "filepath").text = entry.icon_path
                ET.SubElement(element, "name").text = second_chooser_name(entry)
                ET.SubElement(element, "favorite").text = "true" if entry.favourite else "false"
    favourites = ET.SubElement(root, "Favorite")
    for entry in formats:
        if entry.favourite:
            ET.SubElement(favourites, "filepath").text = entry.icon_path
            ET.SubElement(favourites, "name").text = second_chooser_name(entry)
    indent_and_write(root, os.path.join(folder, "format.xml"))


def write_capture_settings(formats, folder):
    default = next(entry for entry in formats if entry.name == DEFAULT_FORMAT)
    root = ET.Element("ROOTITEM")
    ET.SubElement(root, "FormatSet", {"Dev_Format": default.name, "FormatImg": default.icon_path})
    indent_and_write(root, os.path.join(folder, "VideoCaptureSetting.xml"), declaration=False)


ICON_MARK = "# Format icons, made from resources/formats/formats.table by tools/formats; do not edit.\n"


def icon_rows(formats):
    return "".join("\t".join([entry.icon_path, "formaticon", ICON_SIZE, entry.glyph,
                              entry.caption, "fill=" + ICON_FILLS[entry.page]]) + "\n"
                   for entry in formats)


def sync_picture_table(formats, path, refresh):
    """Returns an error text when the icon rows of `path` are not those of the table."""
    with open(path, encoding="utf-8") as table:
        text = table.read()
    head = text.split(ICON_MARK)[0] if ICON_MARK in text else text
    wanted = head + ICON_MARK + icon_rows(formats)
    if text == wanted:
        return None
    if refresh:
        with open(path, "w", encoding="utf-8", newline="\n") as table:
            table.write(wanted)
        return None
    return (f"{path}: the format icons differ from the format table; run "
            f"tools/formats/make_format_documents.py with --refresh")


def main(argv):
    refresh = "--refresh" in argv
    argv = [arg for arg in argv if arg != "--refresh"]
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    table, folder, picture_table = argv[1:]
    try:
        sections = read_sections(table)
        families = read_families(sections.get("families", []))
        read_presets(sections.get("presets", []), families)
        formats = read_formats(sections.get("formats", []), families)
        check_catalogue(formats)
        check_sizes(formats)
    except TableError as error:
        print(f"{table}: {error}", file=sys.stderr)
        return 1
    write_first_chooser(formats, folder)
    write_profiles(formats, folder)
    write_encoder_settings(formats, folder)
    write_second_chooser(formats, folder)
    write_capture_settings(formats, folder)
    error = sync_picture_table(formats, picture_table, refresh)
    if error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
