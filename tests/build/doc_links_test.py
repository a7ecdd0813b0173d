"""The README and the manuals in docs/ point only at what is there: every relative link and picture
names a file of the tree, every link to a section names a heading of its document, and every picture
in docs/ is shown by one of them. Run: python3 -m unittest tests.build.doc_links_test"""

import glob
import os
import re
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DOCUMENTS = ["README.md"] + sorted(os.path.relpath(p, SOURCE) for p in glob.glob(os.path.join(SOURCE, "docs", "*.md")))
_LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
_CODE = re.compile(r"```.*?```", re.DOTALL)


def text_of(document):
    with open(os.path.join(SOURCE, document), encoding="utf-8") as f:
        return _CODE.sub("", f.read())  # a link shown in a code block is no link


def anchors(document):
    """The anchors of a document's headings, as the usual Markdown renderers make them."""
    found = set()
    for heading in re.findall(r"^#+ (.+)$", text_of(document), re.MULTILINE):
        slug = re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")
        found.add(slug)
    return found


def links(document):
    """Each relative target of the document: (file below the tree, anchor or None)."""
    result = []
    for target in _LINK.findall(text_of(document)):
        if re.match(r"^[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        file = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
        result.append((file, anchor or None))
    return result


class DocumentLinks(unittest.TestCase):
    def test_every_link_names_a_file_and_a_heading_that_are_there(self):
        for document in DOCUMENTS:
            for file, anchor in links(document):
                with self.subTest(document=document, target=file, anchor=anchor):
                    self.assertTrue(os.path.isfile(os.path.join(SOURCE, file)), f"{document}: no file {file}")
                    if anchor and file.endswith(".md"):
                        self.assertIn(anchor, anchors(file), f"{document}: {file} has no heading #{anchor}")

    def test_every_picture_in_docs_is_shown(self):
        shown = {file for document in DOCUMENTS for file, _ in links(document)}
        for picture in sorted(glob.glob(os.path.join(SOURCE, "docs", "*.png"))):
            with self.subTest(picture=os.path.basename(picture)):
                self.assertIn(os.path.relpath(picture, SOURCE), shown, "a picture no document shows")

    def test_the_manuals_are_linked_from_the_readme(self):
        linked = {file for file, _ in links("README.md")}
        for manual in ("docs/bench.md", "docs/kits.md", "docs/artwork.md", "docs/architecture.md"):
            with self.subTest(manual=manual):
                self.assertIn(manual, linked)

    def test_the_slugs_and_relative_paths_are_read_as_renderers_read_them(self):
        self.assertIn("trying-a-kit-on-the-bench", anchors("docs/kits.md"))
        self.assertIn("a-switch-and-a-lamp-that-follow-each-other", anchors("README.md"))
        self.assertIn(("docs/kit-example.png", None), links("docs/kits.md"))


if __name__ == "__main__":
    unittest.main()
