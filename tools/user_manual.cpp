/*
 * Holds the user manual as one HTML text and prints it to a PDF file. WriteUserManual sets up an
 * A4 page, loads the text from UserManualHtml into a QTextDocument and lets Qt lay it out and
 * break it into pages. Success is judged by the file on disk, after the objects that wrote it are
 * gone.
 */
#include "user_manual.h"

#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace assets {

// Returns a fragment without html or body tags, which setHtml accepts. Use only tags that
// QTextDocument supports, as it knows a subset of HTML. Several facts are repeated and must be
// changed together: the supply range of 9 V to 30 V stands in sections 1, 3 and 4, and the number
// range in the introduction and sections 2 and 3.
QString UserManualHtml() {
    // The raw string ends at the first closing parenthesis followed by a double quote, so the text
    // must not contain that pair. Section numbers are typed by hand, while the wizard's steps are
    // numbered by the ordered list; a new step also means changing the word "six" above that list.
    return QStringLiteral(R"(
<h1>Orvale sensor configuration tool</h1>
<p><i>User manual</i></p>

<p>The tool sets up and watches Orvale perimeter intrusion sensors. Each sensor is a transmitter and
receiver pair that guards a zone with a microwave (MW) channel and an infrared (IR) channel. Up to 32
sensors share one serial line; each answers under its own unique number from 0 to 31.</p>

<h2>1. Connecting the line</h2>
<ul>
<li>Connect the sensors' serial line to a serial port of the computer (a COM port, for example through
a USB serial adapter).</li>
<li>Power the receivers and transmitters. The receiver works from 9 V to 30 V DC.</li>
<li>Start the tool. At the very first start it asks for the language; pick one in the list. You can
change it later with the flag button in the top bar.</li>
</ul>

<h2>2. Searching for sensors</h2>
<p>The first screen offers two ways to find the sensors: <b>Automatic</b> and <b>Manual</b>. Choose one and press <b>Next</b>.</p>
<ul>
<li>The <b>automatic search</b> tries the computer's serial ports one after the other and asks every
number from 0 to 31 on each. A progress bar and the count of sensors found show how far it got. It
stops at the first port on which sensors answer. Every silent number costs a moment, so a port
without sensors takes a few seconds.</li>
<li>The <b>manual connection</b> tries one port and one number that you give: pick or type the port
(for example COM3) and type the sensor's number. When no sensor answers, the screen says so and you
may try again with other values.</li>
</ul>
<p>When sensors are found, the tool switches the line to its working speed and asks whether to run
the setup wizard. Answer <b>No</b> to go straight to monitoring, <b>Yes</b> to set the sensor up
step by step.</p>
<p>When the automatic search finds nothing, check the receiver's power supply and the line, then
start the tool again.</p>

<h2>3. Monitoring</h2>
<p>The monitoring screen shows the chosen sensor as it reports itself, several times a second.</p>
<ul>
<li><b>Top bar</b>: the button with the folder opens this manual, the loudspeaker button switches
the alarm sound on or off, the flag button opens the language list. The wide bar shows the state:
green for normal, red for alarm, grey when the sensor does not answer.</li>
<li><b>Left column</b>: the sensor's unique number (with several sensors, choose another one in the
list), the receiver's supply voltage (shown in yellow outside 9 V to 30 V) and the receiver
letter.</li>
<li><b>Centre</b>: the MW level gauge with the threshold line and the IR level gauge, each with its
channel state above it. The MW gauge is green well below the threshold, yellow near it and red above
it.</li>
<li><b>Right column</b>: the crossing speed of the zone (up to 1, 4 or 10 m/s), the change of the
unique number, and <b>Enter the configuration</b>, which leads through the adjustment and the threshold setting of the sensor on this screen.</li>
<li><b>Bottom bar</b>: what the sensor reports, in words: normal, MW or IR channel triggered,
alarm, too much noise near the threshold.</li>
<li><b>Status bar</b>: the sensor model, the port, the unique number and a note when a newer version
of the tool is available (click it to open the download page; the tool then closes).</li>
</ul>
<p>To change a sensor's unique number, press <b>Change the number</b>, type the new number (1 to 31, not
used by another sensor on the line) and confirm.</p>

<h2>4. The setup wizard</h2>
<p>The wizard leads through six steps. <b>Next</b> goes on, <b>Back</b> returns to the step
before.</p>
<ol>
<li><b>Choose the sensor.</b> Choose the sensor to set up. A sensor that still has the number 0 is given its
unique number here first.</li>
<li><b>Check the receiver power supply.</b> The receiver's supply voltage is read every second. It must lie between
9 V and 30 V; otherwise the bottom bar turns yellow.</li>
<li><b>Check the receiver letter.</b> The letter set on the receiver is shown. It must match the letter of the
transmitter; set letters only with the power of both switched off. A question mark means no valid
letter.</li>
<li><b>Set the crossing speed.</b> Choose the highest speed at which an intruder may cross the zone: up to
1 m/s, up to 4 m/s or up to 10 m/s.</li>
<li><b>Sensor adjustment.</b> Align the transmitter and the receiver while you watch both signal gauges.
Turn them towards each other until both levels are at their highest; the bottom bar advises you
and turns green when the alignment is good.</li>
<li><b>Setting the MW channel threshold.</b> Set the alarm threshold of the MW channel with the slider or by clicking
the scale; the dotted line shows it on the gauge. Check it with test crossings of the zone. Press
<b>Done</b> to store the settings: the sensor returns to duty and the monitoring screen opens.</li>
</ol>

<h2>5. Closing</h2>
<p>Close the window to end the tool. On closing it returns all sensors on the line to their start
speed, so the next search finds them again.</p>
)");
}

// Needs a running QGuiApplication, because laying out text uses its fonts. The target folder must
// exist already, since QPdfWriter creates the file but no directories. True means that a file with
// some content stands at the path, not that its pages were checked.
bool WriteUserManual(const QString& pdfPath) {
    {
        // The inner block destroys the document and the writer before the size is read, so that
        // the PDF is finished and closed by then.
        QPdfWriter writer(pdfPath);
        // Goes into the PDF's properties; the heading on the first page comes from the HTML, so a
        // new title has to be changed in both places.
        writer.setTitle("Orvale sensor configuration tool: user manual");
        writer.setCreator("Orvale");
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Leaves 174 by 261 mm of the A4 page to paint on. The page settings must come before
        // print, which starts the first page.
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        // Sets how finely positions are rounded, not how large the text looks: the 10 point font
        // becomes about 41.7 dots at 300 dots per inch.
        writer.setResolution(300);

        QTextDocument document;
        QFont font("DejaVu Sans");
        font.setPointSize(10);
        // Text without a size of its own uses this font, and headings are scaled from it, so one
        // change here resizes the whole manual. Qt picks another family if this one is not
        // installed.
        document.setDefaultFont(font);
        document.setHtml(UserManualHtml());
        // The document has no page size of its own, so print works on a copy split to fit the
        // writer's pages, adds its own 2 cm margin and puts page numbers at the bottom.
        document.print(&writer);
    }
    // QFileInfo reports size 0 for a file that does not exist, so a path that could not be created
    // gives false without a separate check.
    return QFileInfo(pdfPath).size() > 0;
}

} // namespace assets
