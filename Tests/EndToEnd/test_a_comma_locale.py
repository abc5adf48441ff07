"""A person whose desktop writes numbers the German way, "0,5": every text Brantic writes for
another program to read (its style sheets first) is written the same as anywhere else, so GTK
reads the theme whole and says nothing, and the Running page's hero shows its glow."""

import re
import subprocess
import unittest

from brantic_e2e import Session, eventually


class CommaLocale(unittest.TestCase):
    def test_the_theme_reads_whole_under_a_locale_that_writes_decimals_with_a_comma(self):
        with Session() as session:
            # The machine need not have the locale: it is made from the C library's sources.
            locales = session.root / "locales"
            locales.mkdir()
            subprocess.run(["localedef", "-c", "-i", "de_DE", "-f", "UTF-8", str(locales / "de_DE.UTF-8")],
                           check=True, stdout=subprocess.DEVNULL)
            session.env.update(LOCPATH=str(locales), LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")
            session.plain_project("shop")
            program = session.launch()
            # The home page's date is written the German way ("MITTWOCH, 17. DEZEMBER"): the
            # program runs under the locale.
            german_date = eventually(lambda: any(re.fullmatch(r"\w+, \d+\. \w+", text) for text in program.texts()), 15)
            self.assertTrue(german_date, "no date written the German way; the page shows: " + " | ".join(program.texts()))
            program.go("Running")
            program.wait_text("Nothing is running")
            program.screenshot("running-under-a-comma-locale")
            # The session fails the test on any complaint, GTK's "Theme parser error" among them.


if __name__ == "__main__":
    unittest.main()
