/*
 * Packs three ways of saving a file into callables that take only the target path, each answering
 * its dialogs from a script. The two merge inputs are created on disk as soon as the list is
 * built, because the merge reads finished GML files. An outcome other than Done becomes a
 * std::logic_error, so a save that was refused or cancelled cannot pass for a written file.
 */
#include <stdexcept>

#include "FaultSupport.h"
#include "gml/GmlMerge.h"
#include "gml/GmlWriter.h"
#include "gml/XmlDocument.h"
#include "io/CoordCommands.h"
#include "parcel/NumberSettings.h"
#include "support/ScriptedDialogs.h"

namespace linderia::test {

namespace {

ParcelEntry square(const std::string& reference)
{
    ParcelEntry entry;
    entry.ERefCatas = reference;
    entry.kind = ReferenceKind::Local;
    entry.ESup = "100";
    // A closed ring: the fifth pair repeats the first, and MX[i] belongs with MY[i]. The sides are
    // 10 by 10, which agrees with the area of 100 in ESup.
    entry.MX = {"440000.5", "440010.5", "440010.5", "440000.5", "440000.5"};
    entry.MY = {"4470000.25", "4470000.25", "4470010.25", "4470010.25", "4470000.25"};
    return entry;
}

void createGml(const std::string& reference, const std::string& path)
{
    xml::Document plantilla;
    plantilla.loadFile(LINDERIA_DATA_DIR "/BASE_PARCELAS.XML");
    ParcelEntry entry = square(reference);
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    if (creaGML(entry, plantilla, NumberSettings{}, dialogs) != Outcome::Done)
        throw std::logic_error("Crear GML did not save");
}

std::vector<std::string> mergeInputs(const std::string& inputs)
{
    const std::vector<std::string> files = {inputs + "/A.gml", inputs + "/B.gml"};
    createGml("PARCELA-A", files[0]);
    createGml("PARCELA-B", files[1]);
    return files;
}

void mergeInto(const std::vector<std::string>& files, const std::string& path)
{
    ScriptedDialogs dialogs;
    dialogs.yesNoAnswers.push_back(false);
    dialogs.fileAnswers.push_back(path);
    const std::string plantilla = readBytes(LINDERIA_DATA_DIR "/BASE_MULTIPLE.XML");
    if (agrupaGMLs(files, plantilla, NumberSettings{}, dialogs) != Outcome::Done)
        throw std::logic_error("Agrupar GMLs did not save");
}

void saveCoordinates(const std::string& path)
{
    ParcelEntry entry = square("COORDENADAS");
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(path);
    if (guardaCoordenadas(entry, dialogs) != Outcome::Done)
        throw std::logic_error("Guardar did not save");
}

}  // namespace

std::vector<Writer> allWriters(const std::string& inputs)
{
    const std::vector<std::string> files = mergeInputs(inputs);
    return {
        {"crear", [](const std::string& path) { createGml("PARCELA-1", path); }},
        {"agrupar", [files](const std::string& path) { mergeInto(files, path); }},
        {"coordenadas", [](const std::string& path) { saveCoordinates(path); }},
    };
}

std::string parcelGml(const std::string& reference)
{
    ScratchFolder folder;
    const std::string path = folder.file("parcela.gml");
    createGml(reference, path);
    // The bytes are copied out before folder is destroyed, so the result does not depend on the
    // scratch path.
    return readBytes(path);
}

}  // namespace linderia::test
