/** Stands in for the dashboard until its module arrives. */
export default function HomePage() {
  return <h1 className="page-title">Ana Sayfa</h1>;
}
