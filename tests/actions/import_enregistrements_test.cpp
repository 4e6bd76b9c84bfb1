#include "actions/import_enregistrements.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "actions/annulation.h"
#include "actions/empreinte.h"
#include "platform/entrees_dossier.h"
#include "platform/fichiers.h"
#ifndef _WIN32
#include "support/disque_plein.h"
#endif
#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"
#include "support/journal_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using test::JournalTemporaire;
using test::LireOctets;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Octets = std::vector<std::uint8_t>;

Octets Record(std::int16_t niveau, std::vector<std::uint8_t> mouvements,
              const std::string& auteur = "Zo\xE9") {
    return FixtureKRP{"Niveau", auteur, static_cast<std::uint16_t>(niveau), std::move(mouvements)}
        .octets();
}

// "source -> destination" for each copy, "nom: raison" for the others.
std::vector<std::string> Copies(const PlanImport& plan) {
    std::vector<std::string> lignes;
    for (const auto& c : plan.copies) lignes.push_back(c.source + " -> " + c.destination);
    return lignes;
}
std::vector<std::string> Laisses(const std::vector<FichierLaisse>& laisses) {
    std::vector<std::string> lignes;
    for (const auto& l : laisses) lignes.push_back(l.nom + ": " + l.raison);
    return lignes;
}

class Import : public testing::Test {
  protected:
    void SetUp() override {
        EcrireOctets(dossier / "a.krp", Record(1, {38, 38, 39}));
        EcrireOctets(dossier / "Zoé Hélène Łukasz.krp", Record(2, {32}));
    }
    Resultat<PlanImport> Planifier() const {
        return PlanifierImport(source.chemin(), dossier.chemin());
    }
    std::string Texte(const std::string& d) const { return d; }
    DossierTemporaire dossier{std::string(" liste ") + test::kNomDeJoueur};
    DossierTemporaire source{std::string(" source ") + test::kNomDeJoueur};
    JournalTemporaire journal;
};

TEST_F(Import, LePlanCopieRenommeEtLaisseDeCote) {
    // The same moves as a.krp for the same level: left out; for another level: copied.
    EcrireOctets(source / "meme.krp", Record(1, {38, 38, 39}, "Autre"));
    EcrireOctets(source / "autre-niveau.krp", Record(5, {38, 38, 39}));
    // Names taken, whatever the case of their letters.
    EcrireOctets(source / "A.KRP", Record(1, {40}));
    EcrireOctets(source / "Zoé Hélène Łukasz.krp", Record(2, {40, 40}));
    // Twice the same solution in the source: the second is left out.
    EcrireOctets(source / "x1.krp", Record(7, {32, 32}));
    EcrireOctets(source / "x2.krp", Record(7, {32, 32}));
    EcrireOctets(source / "notes.txt", {1, 2, 3});
    EcrireOctets(source / "court.krp", Octets(40, 0));
    test::CreerDossier(source / "dossier.krp");
    const auto plan = Planifier();
    ASSERT_TRUE(plan) << plan.description();
    EXPECT_THAT(
        Copies(plan.valeur()),
        ElementsAre("A.KRP -> A-2.KRP", "autre-niveau.krp -> autre-niveau.krp", "x1.krp -> x1.krp",
                    "Zoé Hélène Łukasz.krp -> Zoé Hélène Łukasz-2.krp"));
    EXPECT_THAT(Laisses(plan.valeur().dejaPresents),
                ElementsAre("meme.krp: mêmes mouvements pour le niveau 1 que a.krp",
                            "x2.krp: mêmes mouvements pour le niveau 7 que x1.krp, importé aussi"));
    ASSERT_EQ(plan.valeur().nonCopies.size(), 3u);
    EXPECT_EQ(plan.valeur().nonCopies[0].nom, "court.krp");
    EXPECT_THAT(plan.valeur().nonCopies[0].raison, testing::StartsWith("abîmé\u00a0: "));
    EXPECT_EQ(Laisses({plan.valeur().nonCopies[1], plan.valeur().nonCopies[2]}),
              (std::vector<std::string>{"dossier.krp: dossier",
                                        "notes.txt: n'est pas un enregistrement (.krp)"}));
    EXPECT_EQ(plan.valeur().Renommes(), 2u);
    const ApercuImport apercu = ApercuDe(plan.valeur());
    EXPECT_EQ(apercu.resume,
              "De " + source.chemin() + " vers " + dossier.chemin() +
                  "\u00a0:\n4 enregistrements copiés, dont 2 sous un autre nom (le nom est déjà "
                  "pris)\u202f;\n2 laissés de côté\u00a0: le dossier a déjà les mêmes mouvements "
                  "pour le même niveau\u202f;\n3 fichiers non copiés\u00a0: ce ne sont pas des "
                  "enregistrements, ou ils sont abîmés.");
    EXPECT_EQ(apercu.fichiers.front(),
              (std::pair<std::string, std::string>{"A.KRP", "copié sous le nom A-2.KRP"}));
}

#ifndef _WIN32
TEST_F(Import, NiLiensNiTubesNiNomsCachesEtLesNomsQuiNeSontPasUtf8) {
    EcrireOctets(dossier / "vrai.krp", Record(9, {38}));
    ASSERT_EQ(::symlink((dossier / "vrai.krp").c_str(), (source / "lien.krp").c_str()), 0);
    ASSERT_EQ(::mkfifo((source / "tube.krp").c_str(), 0600), 0);
    EcrireOctets(source / ".cache.krp", Record(3, {38}));
    EcrireOctets(source / "\xE9t\xE9.krp", Record(3, {39}));
    const auto plan = Planifier();
    ASSERT_TRUE(plan) << plan.description();
    EXPECT_THAT(Copies(plan.valeur()), ElementsAre("\xE9t\xE9.krp -> \xE9t\xE9.krp"));
    EXPECT_THAT(Laisses(plan.valeur().nonCopies),
                ElementsAre(".cache.krp: fichier caché", "lien.krp: lien, non suivi",
                            "tube.krp: ni un fichier ni un dossier (tube, périphérique…)"));
    FauxDialogues dialogues;
    dialogues.reponsesImport = {true};
    EXPECT_TRUE(ImporterDepuis(source.chemin(), dossier.chemin(), journal, dialogues));
    EXPECT_EQ(LireOctets(dossier / "\xE9t\xE9.krp"), Record(3, {39}));
}
#endif

TEST_F(Import, LaSourceNePeutEtreLeDossierNiEnEtreDedans) {
    FauxDialogues dialogues;
    EXPECT_FALSE(ImporterDepuis(dossier.chemin() + ".", dossier.chemin(), journal, dialogues));
    test::CreerDossier(dossier / "sous");
    EXPECT_FALSE(ImporterDepuis(dossier / "sous", dossier.chemin(), journal, dialogues));
    ASSERT_EQ(dialogues.messages().size(), 2u);
    EXPECT_EQ(dialogues.messages()[0],
              "Erreur: le dossier à importer est le dossier de la liste "
              "lui-même (" +
                  dossier.chemin() + ")\u00a0: rien n'est importé.");
    EXPECT_THAT(dialogues.messages()[1], HasSubstr(") est dans le dossier de la liste ("));
    EXPECT_THAT(dialogues.apercusImport, IsEmpty());
    EXPECT_THAT(dossier.contenu(), UnorderedElementsAre("a.krp", "sous", "Zoé Hélène Łukasz.krp"));
}

TEST_F(Import, LAnnulationRetireExactementCeQuIlACree) {
    EcrireOctets(source / "b.krp", Record(3, {37}));
    EcrireOctets(source / "a.krp", Record(4, {37, 37}));
    EcrireOctets(source / "c.krp", Record(5, {37, 38}));
    const auto avantA = LireOctets(dossier / "a.krp");
    FauxDialogues dialogues;
    EXPECT_FALSE(ImporterDepuis(source.chemin(), dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(),
                UnorderedElementsAre("a.krp", "Zoé Hélène Łukasz.krp"));  // Annuler
    dialogues.reponsesImport = {true};
    EXPECT_TRUE(ImporterDepuis(source.chemin(), dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(), UnorderedElementsAre("a-2.krp", "a.krp", "b.krp", "c.krp",
                                                        "Zoé Hélène Łukasz.krp"));
    EXPECT_EQ(LireOctets(dossier / "a-2.krp"), LireOctets(source / "a.krp"));
    EXPECT_EQ(dialogues.annonces.back(), "Import fini\u00a0: 3 enregistrements sur 3 copiés dans " +
                                             dossier.chemin() + ", dont 1 sous un autre nom.");
    // c.krp changed since: kept, and said.
    EcrireOctets(dossier / "c.krp", Record(5, {32}));
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(), UnorderedElementsAre("a.krp", "c.krp", "Zoé Hélène Łukasz.krp"));
    EXPECT_EQ(LireOctets(dossier / "a.krp"), avantA);
    EXPECT_EQ(dialogues.annonces.back(),
              "«\u00a0Importer des enregistrements\u00a0» annulé\u00a0: 2 sur 3 retirés");
    EXPECT_EQ(dialogues.messages().back(),
              "Ces fichiers ont été modifiés depuis «\u00a0Importer des "
              "enregistrements\u00a0»\u00a0: ils sont "
              "gardés tels quels.\n" +
                  dossier.chemin() + "c.krp");
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}

TEST_F(Import, ArreterGardeCeQuiEstCopieEtLeJournalLeDit) {
    for (int k = 0; k < 4; ++k) {
        EcrireOctets(source / ("n" + std::to_string(k) + ".krp"),
                     Record(static_cast<std::int16_t>(10 + k), {38}));
    }
    FauxDialogues dialogues;
    dialogues.reponsesImport = {true};
    dialogues.arreterSur = "Copie des enregistrements\u00a0: 2 sur 4";
    EXPECT_TRUE(ImporterDepuis(source.chemin(), dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(),
                UnorderedElementsAre("a.krp", "n0.krp", "n1.krp", "Zoé Hélène Łukasz.krp"));
    EXPECT_THAT(dialogues.messages().back(),
                testing::StartsWith("Import arrêté\u00a0: 2 enregistrements sur 4 copiés"));
    ASSERT_EQ(journal.journal.Entrees().size(), 1u);
    EXPECT_EQ(journal.journal.Entrees()[0].nombre, 2u);
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(), UnorderedElementsAre("a.krp", "Zoé Hélène Łukasz.krp"));
}

TEST_F(Import, UnRecordQuiChangePendantLaCopieNEstPasCopie) {
    EcrireOctets(source / "a1.krp", Record(11, {38}));
    EcrireOctets(source / "a2.krp", Record(12, {38}));
    FauxDialogues dialogues;
    dialogues.reponsesImport = {true};
    // The game writes a2.krp between the preview and its copy.
    dialogues.pendantProgression = [&](std::size_t fait) {
        if (fait == 1) EcrireOctets(source / "a2.krp", Record(12, {38, 39, 40}));
    };
    EXPECT_TRUE(ImporterDepuis(source.chemin(), dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(),
                UnorderedElementsAre("a.krp", "a1.krp", "Zoé Hélène Łukasz.krp"));
    EXPECT_EQ(dialogues.messages().back(),
              "Import fini\u00a0: 1 enregistrement sur 2 copié dans " + dossier.chemin() +
                  ".\nNon copiés\u00a0:\nmodifié depuis l'aperçu, non copié\u00a0: " +
                  source.chemin() + "a2.krp");
}

TEST_F(Import, UnNomPrisEntreLApercuEtLaCopieDonneLeSuivant) {
    EcrireOctets(source / "b.krp", Record(11, {38}));
    const Octets autre = Record(99, {40, 40});
    FauxDialogues dialogues;
    dialogues.reponsesImport = {true};
    dialogues.pendantProgression = [&](std::size_t) {
        if (!Existe(dossier / "b.krp")) EcrireOctets(dossier / "b.krp", autre);
    };
    EXPECT_TRUE(ImporterDepuis(source.chemin(), dossier.chemin(), journal, dialogues));
    EXPECT_EQ(LireOctets(dossier / "b.krp"), autre);
    EXPECT_EQ(LireOctets(dossier / "b-2.krp"), Record(11, {38}));
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(), UnorderedElementsAre("a.krp", "b.krp", "Zoé Hélène Łukasz.krp"));
    EXPECT_EQ(LireOctets(dossier / "b.krp"), autre);
}

#ifndef _WIN32
// A file size limit fills the disk part-way: small records go in, the large one does not.
TEST_F(Import, DisquePleinEnRouteLeJournalGardeCeQuiEstCopie) {
    EcrireOctets(source / "p1.krp", Record(21, {38}));
    EcrireOctets(source / "p2.krp", Record(22, Octets(3000, 38)));
    EcrireOctets(source / "p3.krp", Record(23, {39}));
    const int code = test::AvecDisquePlein(1500, [&] {
        FauxDialogues enfant;
        enfant.reponsesImport = {true};
        const bool rafraichir = ImporterDepuis(source.chemin(), dossier.chemin(), journal, enfant);
        const auto messages = enfant.messages();
        return rafraichir && messages.size() == 2 && messages[0].starts_with("Erreur: ") ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_THAT(dossier.contenu(),
                UnorderedElementsAre("a.krp", "p1.krp", "p3.krp", "Zoé Hélène Łukasz.krp"));
    ASSERT_EQ(journal.journal.Entrees().size(), 1u);
    EXPECT_EQ(journal.journal.Entrees()[0].nombre, 2u);
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(), UnorderedElementsAre("a.krp", "Zoé Hélène Łukasz.krp"));
}

std::vector<std::string> Noms(const std::string& dossier) {
    std::vector<std::string> noms;
    if (const auto entrees = ListerEntrees(dossier)) {
        for (const auto& e : entrees.valeur()) noms.push_back(e.nom);
    }
    return noms;
}

// A small file system of its own, where root may mount one: the disk fills for real.
class PetitDisque {
  public:
    explicit PetitDisque(const std::string& point) : point_(point) {
        const std::string commande = "mount -t tmpfs -o size=64k tmpfs '" + point + "' 2>/dev/null";
        monte_ = ::geteuid() == 0 && std::system(commande.c_str()) == 0;
    }
    ~PetitDisque() {
        if (monte_) (void)std::system(("umount '" + point_ + "'").c_str());
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;
    bool monte() const { return monte_; }

  private:
    std::string point_;
    bool monte_ = false;
};

TEST_F(Import, UnVraiDisquePleinEnRoute) {
    const std::string point = dossier / "petit";
    test::CreerDossier(point);
    PetitDisque disque(point);
    if (!disque.monte()) GTEST_SKIP() << "no tmpfs can be mounted here";
    for (int k = 0; k < 30; ++k) {
        EcrireOctets(source / ("r" + std::to_string(100 + k) + ".krp"),
                     Record(static_cast<std::int16_t>(k), Octets(3000, 38)));
    }
    FauxDialogues dialogues;
    dialogues.reponsesImport = {true};
    dialogues.reponsesArreter = {true};  // stops at the first "Disque plein"
    EXPECT_TRUE(ImporterDepuis(source.chemin(), point, journal, dialogues));
    const auto messages = dialogues.messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_THAT(messages[0], HasSubstr("Disque plein"));
    EXPECT_THAT(messages.back(), testing::StartsWith("Import arrêté\u00a0: "));
    const std::vector<std::string> copies = Noms(point);
    ASSERT_FALSE(copies.empty());
    ASSERT_LT(copies.size(), 30u);
    for (const std::string& nom : copies) {
        EXPECT_EQ(LireOctets(point + "/" + nom), LireOctets(source / nom)) << nom;
    }
    ASSERT_EQ(journal.journal.Entrees().size(), 1u);
    EXPECT_EQ(journal.journal.Entrees()[0].nombre, copies.size());
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(point, journal, dialogues));
    EXPECT_THAT(Noms(point), IsEmpty());
}
#endif

// A run killed part-way leaves its mark: the entry stays whole, and the undo removes the files
// that are there as copied, whichever they are.
TEST_F(Import, UnImportInterrompuSAnnuleQuandMeme) {
    const Octets b = Record(11, {38});
    EntreeJournal entree{kActionImport, 0, dossier.chemin(), {}, {}};
    entree.enregistrements.push_back({"b.krp", {}, b.size(), Empreinte(b)});
    entree.enregistrements.push_back({"c.krp", {}, b.size(), Empreinte(b)});
    {
        auto ouverte = journal.journal.Ouvrir(entree);
        ASSERT_TRUE(ouverte) << ouverte.description();
        EcrireOctets(dossier / "b.krp", b);
        ouverte.valeur().marque.Laisser();
    }
    FauxDialogues dialogues;
    dialogues.reponsesConfirmer = {true};
    EXPECT_TRUE(AnnulerDerniereModification(dossier.chemin(), journal, dialogues));
    EXPECT_THAT(dossier.contenu(), UnorderedElementsAre("a.krp", "Zoé Hélène Łukasz.krp"));
    EXPECT_EQ(dialogues.annonces.back(),
              "«\u00a0Importer des enregistrements\u00a0» annulé\u00a0: 2 sur 2 retirés");
    EXPECT_THAT(journal.journal.Entrees(), IsEmpty());
}

TEST_F(Import, LeMenuDemandeLaSourceDAbord) {
    EcrireOctets(source / "b.krp", Record(11, {38}));
    FauxDialogues dialogues;
    EXPECT_FALSE(ImporterEnregistrements(dossier.chemin(), journal, dialogues));
    ASSERT_EQ(dialogues.appels.size(), 1u);
    EXPECT_EQ(dialogues.appels[0].genre, test::Appel::Genre::ChoisirDossier);
    dialogues.reponsesDossier = {source.chemin()};
    dialogues.reponsesImport = {true};
    EXPECT_TRUE(ImporterEnregistrements(dossier.chemin(), journal, dialogues));
    EXPECT_TRUE(Existe(dossier / "b.krp"));
}

}  // namespace
}  // namespace krp
